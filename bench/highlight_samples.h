// Snippets of real code, each repeated to a full body (3 300 characters),
// for the highlighting benchmarks: C, Python, shell and Visual Basic.
#pragma once

#include <QString>

namespace bench {

// C: includes, a block comment over two lines, a line comment after code, and string literals with
// printf format sequences. The raw literal keeps backslash sequences such as \t as two characters,
// as they stand in a source file.
inline const char* const kCSample = R"code(#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Reads lines from a file and prints the longest one.
   Returns 0 on success, 1 when the file cannot be read. */
static int longest_line(const char *path, char *out, size_t size) {
    FILE *f = fopen(path, "r");
    if (f == NULL) {
        perror(path);
        return 1;
    }
    char line[1024];
    size_t best = 0;
    while (fgets(line, sizeof line, f) != NULL) {
        size_t n = strlen(line);
        if (n > best && n < size) {  // keep the newline
            best = n;
            memcpy(out, line, n + 1);
        }
    }
    fclose(f);
    return 0;
}

int main(int argc, char **argv) {
    char longest[1024] = "";
    for (int i = 1; i < argc; ++i) {
        if (longest_line(argv[i], longest, sizeof longest) != 0) return EXIT_FAILURE;
        printf("%s: %zu\t%s", argv[i], strlen(longest), longest);
    }
    return argc > 1 ? 0 : 2;
}
)code";

// Python: a shebang line, triple-quoted docstrings, keyword defaults, a string holding both quote
// kinds and a backslash, f-strings with format specs, and a comment after code.
inline const char* const kPythonSample = R"code(#!/usr/bin/env python3
"""Counts the words of the files named on the command line."""
import collections
import sys


def words(path, encoding="utf-8"):
    """Yields the words of a file, in lower case."""
    with open(path, encoding=encoding) as f:
        for line in f:
            for word in line.split():
                yield word.strip(".,;:!?'\"()").lower()


class Counter(collections.Counter):
    def top(self, n=10):
        return [(w, c) for w, c in self.most_common(n) if w]


def main(argv):
    if len(argv) < 2:
        print("usage: wordcount FILE...", file=sys.stderr)
        return 2
    counts = Counter()
    for path in argv[1:]:
        try:
            counts.update(words(path))
        except OSError as error:  # unreadable: go on with the others
            print(f"{path}: {error}", file=sys.stderr)
    for word, count in counts.top(20):
        print(f"{count:6d} {word}")
    return 0 if counts else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
)code";

// Bash: parameter expansions with defaults and messages, command substitutions nested inside
// double quotes, arithmetic expansion, redirections and a case statement with patterns.
inline const char* const kShellSample = R"code(#!/bin/bash
# Backs up a directory into a dated tarball and keeps the last seven.
set -euo pipefail

src="${1:?usage: backup.sh DIR [DEST]}"
dest="${2:-$HOME/backups}"
stamp=$(date +%Y-%m-%d_%H%M)
name="$(basename "$src")-$stamp.tar.gz"

mkdir -p "$dest"
if ! tar -czf "$dest/$name" -C "$(dirname "$src")" "$(basename "$src")"; then
  echo "backup of $src failed" >&2
  exit 1
fi

# Oldest first; all but the last seven go.
count=0
for f in $(ls -1t "$dest"/*.tar.gz 2>/dev/null); do
  count=$((count + 1))
  if [ "$count" -gt 7 ]; then
    rm -f -- "$f"
  fi
done

case "$(du -sh "$dest" | cut -f1)" in
  *G) echo "warning: backups take gigabytes" ;;
  *) : ;;
esac
echo "wrote $dest/$name"
)code";

// Visual Basic: comment lines opened by an apostrophe, declarations with As, Sub and Function
// blocks, and a string literal with doubled quotes inside it.
inline const char* const kVbSample = R"code(' Fills a list box with the names of the open forms
' and shows the one the user picks.
Option Explicit

Private Const MAX_ITEMS As Integer = 100
Dim mCount As Integer

Private Sub Form_Load()
    Dim frm As Form
    lstForms.Clear
    mCount = 0
    For Each frm In Forms
        If frm.Name <> Me.Name Then
            lstForms.AddItem frm.Caption
            mCount = mCount + 1
        End If
        If mCount >= MAX_ITEMS Then Exit For
    Next frm
    lblCount.Caption = CStr(mCount) & " forms open"
End Sub

Private Sub lstForms_DblClick()
    Dim i As Integer
    For i = 0 To Forms.Count - 1
        If Forms(i).Caption = lstForms.Text Then
            Forms(i).Show
            Forms(i).SetFocus
            Exit Sub
        End If
    Next i
    MsgBox "The form """ & lstForms.Text & """ has closed.", vbExclamation
End Sub

Private Function Padded(ByVal s As String, ByVal n As Long) As String
    ' Right-aligns s in n characters.
    If Len(s) >= n Then
        Padded = s
    Else
        Padded = Space$(n - Len(s)) & s
    End If
End Function
)code";

// `sample` repeated and cut to `length` characters.
inline QString FullBody(const char* sample, int length = 3300) {
  // Appends whole copies until the length is reached, then left() cuts the last copy: a sample of
  // 1 000 characters is added four times and cut from 4 000 to 3 300. Each byte becomes one
  // character through Latin-1, so these ASCII samples have as many characters as bytes.
  QString body;
  while (body.size() < length) body += QString::fromLatin1(sample);
  // A length of zero or less never enters the loop and returns an empty string.
  return body.left(length);
}

}  // namespace bench
