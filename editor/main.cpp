// clipcase: a desktop library of code snippets.
#include <QApplication>
#include <csignal>

#include "form1.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // over the file size limit a write fails (61), not the program
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("clipcase"));
  QApplication::setOrganizationName(QStringLiteral("clipcase"));
  clipcase::Form1::Environment environment;
  environment.programDirectory = QCoreApplication::applicationDirPath();
  clipcase::Form1 window(std::move(environment));
  if (!window.load()) return 1;
  return QApplication::exec();
}
