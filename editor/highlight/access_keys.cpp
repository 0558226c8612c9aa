#include "highlight/access_keys.h"

#include <algorithm>

namespace clipcase {

namespace {

// Where the key goes in `caption`: a word's first free character, else any
// free letter or digit; -1 when none is free.
qsizetype keyPlace(const QString& caption, const QString& used) {
  auto free = [&](qsizetype i) {
    const QChar c = caption[i];
    return c.isLetterOrNumber() && c.unicode() < 128 && !used.contains(c.toUpper());
  };
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
    if (wordStart && free(i)) return i;
  }
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (free(i)) return i;
  }
  return -1;
}

}  // namespace

QStringList withAccessKeys(const QStringList& captions, const QString& taken) {
  // The captions with the fewest letters choose first ("C++" before
  // "CoffeeScript"), so a short one is not left without a key.
  QList<qsizetype> order;
  QList<int> letters;
  for (qsizetype i = 0; i < captions.size(); ++i) {
    QString distinct;
    for (const QChar c : captions[i]) {
      if (c.isLetterOrNumber() && !distinct.contains(c.toUpper())) distinct += c.toUpper();
    }
    order << i;
    letters << static_cast<int>(distinct.size());
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return letters[a] < letters[b]; });
  QString used = taken.toUpper();
  QList<qsizetype> places(captions.size(), -1);
  for (const qsizetype i : order) {
    places[i] = keyPlace(captions[i], used);
    if (places[i] >= 0) used += captions[i][places[i]].toUpper();
  }
  QStringList marked;
  for (qsizetype n = 0; n < captions.size(); ++n) {
    const QString& caption = captions[n];
    QString result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (i == places[n]) result += u'&';
      result += caption[i];
      if (caption[i] == u'&') result += u'&';
    }
    if (places[n] < 0) {
      // No letter of its own is free ("Po" beside "Perl" and "Pascal"): a
      // free digit or letter, shown after it.
      for (const QChar key : QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (used.contains(key)) continue;
        result += QStringLiteral(" (&%1)").arg(key);
        used += key;
        break;
      }
    }
    marked << result;
  }
  return marked;
}

}  // namespace clipcase
