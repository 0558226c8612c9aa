// The language a snippet's first line names, the way editors read it:
//   "#!/usr/bin/env python3", "#! /bin/sh -e"      the interpreter, its version dropped
//   "# -*- mode: python; coding: utf-8 -*-"       Emacs, anywhere on the line
//   "/* -*- C++ -*- */"                            Emacs, the mode alone
//   "# vim: set ft=sh :", "' vi: filetype=vb"      vim's modeline
#pragma once

#include <QString>

namespace clipcase {

// The name the line gives, in lower case ("python", "bash", "c++"), or an
// empty text when it names none.
QString languageNamedByFirstLine(const QString& line);

}  // namespace clipcase
