// A stand-in for the window Copy all pastes into, for the end-to-end tests:
// a window with the title given whose text box holds the focus, and writes
// everything it holds into a file at every change.
// Usage: paste_target TITLE FILE
#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <cstdio>

namespace {

// Replaced whole at each change, so a reader never sees half a write.
void save(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(text.toUtf8());
    file.commit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: paste_target TITLE FILE\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[2]);
  QPlainTextEdit box;
  box.setWindowTitle(QString::fromUtf8(argv[1]));
  QObject::connect(&box, &QPlainTextEdit::textChanged, [&] { save(path, box.toPlainText()); });
  save(path, QString());
  box.resize(400, 300);
  box.show();
  return app.exec();
}
