// Where the per-user directories are, from the XDG variables: an absolute
// value is used, anything else counts as unset, so that where the program
// was started never decides which data file, cache or settings it uses.
#include "app/user_directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace clipcase;

class UserDirectoriesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void onlyAbsolutePathsCount_data();
  void onlyAbsolutePathsCount();

 private:
  std::unique_ptr<QTemporaryDir> home_;
  QByteArray oldHome_;
  QString oldCurrent_;
};

void UserDirectoriesTest::init() {
  home_ = std::make_unique<QTemporaryDir>();
  oldHome_ = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home_->path()));
  // Started from within the home directory, as a relative value would be
  // resolved against it.
  oldCurrent_ = QDir::currentPath();
  QDir::setCurrent(home_->path());
}

void UserDirectoriesTest::cleanup() {
  QDir::setCurrent(oldCurrent_);
  qputenv("HOME", oldHome_);
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    qunsetenv(variable);
}

void UserDirectoriesTest::onlyAbsolutePathsCount_data() {
  QTest::addColumn<QString>("which");  // "data", "cache" or "config"
  QTest::addColumn<QString>("value");  // the variable's value; "unset" for none
  QTest::addColumn<QString>("base");   // the base directory, below the home directory
  const struct {
    const char* which;
    const char* fallback;
  } directories[] = {{"data", ".local/share"}, {"cache", ".cache"}, {"config", ".config"}};
  for (const auto& d : directories) {
    const QString which = QLatin1String(d.which);
    QTest::addRow("%s, absolute", d.which) << which << "HOME/elsewhere"
                                           << "elsewhere";
    QTest::addRow("%s, absolute with a slash", d.which) << which << "HOME/elsewhere/"
                                                        << "elsewhere";
    QTest::addRow("%s, relative", d.which) << which << "relative/dir" << d.fallback;
    QTest::addRow("%s, dot", d.which) << which << "." << d.fallback;
    QTest::addRow("%s, empty", d.which) << which << "" << d.fallback;
    QTest::addRow("%s, unset", d.which) << which << "unset" << d.fallback;
  }
}

void UserDirectoriesTest::onlyAbsolutePathsCount() {
  QFETCH(QString, which);
  QFETCH(QString, value);
  QFETCH(QString, base);
  const char* variable = which == QLatin1String("data")    ? "XDG_DATA_HOME"
                         : which == QLatin1String("cache") ? "XDG_CACHE_HOME"
                                                           : "XDG_CONFIG_HOME";
  if (value != QLatin1String("unset")) {
    value.replace(QLatin1String("HOME"), home_->path());
    qputenv(variable, QFile::encodeName(value));
  }
  QString found;
  QString below;  // what follows the base directory: the organisation and application
  const QString app = QCoreApplication::organizationName().isEmpty()
                          ? QCoreApplication::applicationName()
                          : QCoreApplication::organizationName() + QLatin1Char('/') +
                                QCoreApplication::applicationName();
  if (which == QLatin1String("data")) {
    found = userDataDirectory();
    below = QLatin1Char('/') + app;
  } else if (which == QLatin1String("cache")) {
    found = userCacheDirectory();
    below = QLatin1Char('/') + app;
  } else {
    found = userConfigDirectory();
  }
  QCOMPARE(found, QDir(home_->path()).filePath(base) + below);
}

QTEST_MAIN(UserDirectoriesTest)
#include "user_directories_test.moc"
