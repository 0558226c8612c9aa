// Access keys for captions the program makes (the languages' menu): each
// caption gets its own letter or digit within its group, the first of a
// word where one is free.
#pragma once

#include <QStringList>

namespace clipcase {

// `captions` with one "&" each, before the first character of a word not
// taken by another caption (or by `taken`), else before any free letter or
// digit; the captions with fewer letters choose first, and one with none
// free gets a free digit or letter after it: "Po (&1)" (none only when all
// 35 are taken).  A "&" already
// in a caption is doubled, so it shows as itself.
QStringList withAccessKeys(const QStringList& captions, const QString& taken = QString());

}  // namespace clipcase
