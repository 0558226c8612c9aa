// clipcase: a desktop library of code snippets.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/user_directories.h"
#include "clipcase_version.h"
#include "window/form1.h"

namespace {

void describeApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("clipcase"));
  QCoreApplication::setOrganizationName(QStringLiteral("clipcase"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CLIPCASE_VERSION));
}

// The program takes no arguments of its own beyond --help and --version
// (Qt's own options, such as -platform, are taken by QApplication).  It
// ends the program on --help, --version or an option it does not know, and
// returns false for an argument that is no option.
bool processCommandLine(QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "A desktop library of code snippets: browse, edit, search, copy and print them.\n"
      "The snippets are kept in cliplings.sdb, beside the program or in the per-user data "
      "directory."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(app);
  if (parser.positionalArguments().isEmpty()) return true;
  std::fputs("clipcase: takes no file or other argument; see clipcase --help\n", stderr);
  return false;
}

// Whether the command line asks only for an answer on the terminal, which
// must not need a display.
bool asksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-h", "--help", "-?", "-v", "--version", "--help-all"}) {
      if (std::strcmp(argv[i], option) == 0) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Over the file size limit a write fails as a full disk (61), instead of
  // ending the program with its window and settings lost.
  std::signal(SIGXFSZ, SIG_IGN);
  if (asksForHelpOrVersion(argc, argv)) {
    QCoreApplication app(argc, argv);
    describeApplication();
    return processCommandLine(app) ? 0 : 2;
  }
  QApplication app(argc, argv);
  describeApplication();
  if (!processCommandLine(app)) return 2;
  // Qt takes a relative XDG_CONFIG_HOME as it is, which would put the
  // settings below wherever the program was started.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     clipcase::userConfigDirectory());
  QGuiApplication::setDesktopFileName(QStringLiteral("clipcase"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app/clipcase.png")));
  clipcase::Form1::Environment environment;
  environment.programDirectory = QCoreApplication::applicationDirPath();
  clipcase::Form1 window(std::move(environment));
  if (!window.load()) return 1;
  return QApplication::exec();
}
