// clipcase: a desktop library of code snippets.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>
#include <csignal>
#include <cstdio>

#include "app/user_directories.h"
#include "clipcase_version.h"
#include "window/form1.h"

namespace {

void describeApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("clipcase"));
  QCoreApplication::setOrganizationName(QStringLiteral("clipcase"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CLIPCASE_VERSION));
}

// The program takes no arguments of its own beyond --help and --version.
// Qt's own options (-platform, -style, ...) are known too, hidden from the
// help, so that the command line is read in full before QApplication, which
// needs a display, is made.
void describeOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(QStringLiteral(
      "A desktop library of code snippets: browse, edit, search, copy and print them.\n"
      "The snippets are kept in cliplings.sdb, beside the program or in the per-user data "
      "directory."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addHelpOption();
  parser.addVersionOption();
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                           "geometry", "qwindowgeometry", "title", "qwindowtitle", "icon",
                           "qwindowicon", "session", "style", "stylesheet", "qmljsdebugger"}) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// A command line that asks for an answer on the terminal (help, the version)
// or that is wrong; neither needs a display.
bool answersOnTerminal(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  describeOptions(parser);
  return !parser.parse(arguments) || parser.isSet(QStringLiteral("help")) ||
         parser.isSet(QStringLiteral("help-all")) || parser.isSet(QStringLiteral("version")) ||
         !parser.positionalArguments().isEmpty();
}

// Prints the help or the version and ends the program, or prints what is
// wrong with the command line and the usage and returns 2.
int answerOnTerminal(QCoreApplication& app) {
  QCommandLineParser parser;
  describeOptions(parser);
  QString error;
  if (!parser.parse(app.arguments())) {
    error = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("takes no file or other argument");
  } else {
    parser.process(app);  // --help or --version: prints and ends the program
    return 0;
  }
  std::fprintf(stderr, "clipcase: %s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Over the file size limit a write fails as a full disk (61), instead of
  // ending the program with its window and settings lost.
  std::signal(SIGXFSZ, SIG_IGN);
  if (answersOnTerminal(argc, argv)) {
    QCoreApplication app(argc, argv);
    describeApplication();
    return answerOnTerminal(app);
  }
  QApplication app(argc, argv);
  describeApplication();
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
