#!/bin/bash
# The shared library's exported symbols are its public surface: the factory,
# KindName, the raw record access (ReadRecords, AppendRecords), the whole-file
# writer (WholeFile, IdentityOf...), the text codec and trim (CharacterOf1252,
# ByteOf1252, TrimBlanks), FieldValue, HasPhrase, StoreError and the
# interface's type information.
# Anything else exported (the store class, an internal helper, a standard
# library template) would tie the library's ABI to its insides.
# Usage: exports_test.sh LIBRARY
set -uo pipefail
library="$1"
fail=0

soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
if [[ "$soname" != libtessel32r.so.1 ]]; then
  echo "FAIL: SONAME is [$soname], not libtessel32r.so.1"
  fail=1
fi

surface='^(tessel32::(CreateObject|KindName|ReadRecords|AppendRecords|IdentityOfPath|IdentityOfDescriptor|IdentityOfStore|TrimBlanks|CharacterOf1252|ByteOf1252)(\[abi:cxx11\])?\(|tessel32::(FieldValue|HasPhrase|StoreError|WholeFile)::|(typeinfo for|typeinfo name for|vtable for) tessel32::(ITessel32|StoreError)$)'
symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
stray=$(grep -Ev "$surface" <<<"$symbols")
if [[ -n "$stray" ]]; then
  echo "FAIL: exported beyond the public surface:"
  echo "$stray"
  fail=1
fi
for wanted in 'tessel32::CreateObject(' 'tessel32::AppendRecords(' 'tessel32::FieldValue::ToText' \
              'tessel32::StoreError::Standard(' 'typeinfo for tessel32::StoreError' \
              'tessel32::WholeFile::Commit(' 'tessel32::TrimBlanks('; do
  if ! grep -qF "$wanted" <<<"$symbols"; then
    echo "FAIL: $wanted is not exported"
    fail=1
  fi
done
[[ $fail -eq 0 ]] && echo "$(wc -l <<<"$symbols") symbols exported, all public"
exit $fail
