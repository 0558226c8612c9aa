// The body's language in the window: the status panel and View > Language
// follow the record shown, choosing a language writes the default and
// colours by it, and the default holds at the next start.
#include "window/body_language.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "app/app_identity.h"
#include "editor_fixture.h"
#include "highlight/code_highlighter.h"
#include "window/form1.h"

using namespace clipcase;

class BodyLanguageTest : public QObject, protected EditorFixture {
  Q_OBJECT

 private slots:
  void init() { initFixture(); }
  void cleanup() { cleanupFixture(); }

  void panelAndMenuFollowTheRecord();
  void choosingALanguageSetsTheDefault();
};

namespace {

QString defaultSetting() {
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  return settings.value(QStringLiteral("Editor/Language")).toString();
}

}  // namespace

void BodyLanguageTest::panelAndMenuFollowTheRecord() {
  writeRecords({{"sort.c", "int main() { return 0; }"},
                {"NOTES", "#!/bin/sh\necho hi"},
                {"PLAIN", "Dim x"}});
  form_ = startForm();
  QVERIFY(form_);
  auto* panel = form_->findChild<QLabel*>(QStringLiteral("LanguagePanel"));
  auto* inUse = form_->findChild<QAction*>(QStringLiteral("mnu_language_in_use"));
  QVERIFY(panel && inUse);
  struct Expected {
    const char* panel;
    const char* why;
    const char* checked;
  };
  const Expected records[] = {
      {"C", "C (from the name)", "mnu_language_c"},
      {"Shell", "Shell (from the first line)", "mnu_language_sh"},
      {"Visual Basic", "Visual Basic (the default)", "mnu_language_vbscript"}};
  for (const Expected& expected : records) {
    QTRY_COMPARE(panel->text(), QLatin1String(expected.panel));
    QCOMPARE(panel->toolTip(), QStringLiteral("Language: %1").arg(QLatin1String(expected.why)));
    QCOMPARE(inUse->text(), QStringLiteral("In use: %1").arg(QLatin1String(expected.why)));
    QVERIFY2(form_->findChild<QAction*>(QLatin1String(expected.checked))->isChecked(),
             expected.checked);
    trigger("mnu_move_next");
  }
  // A name typed with an extension changes the language before any save.
  nameBox()->setText(QStringLiteral("Plain.py"));
  QTRY_COMPARE(panel->text(), QStringLiteral("Python"));
}

void BodyLanguageTest::choosingALanguageSetsTheDefault() {
  writeRecords({{"sort.c", "int x;"}, {"PLAIN", "def f(): pass"}});
  form_ = startForm();
  QVERIFY(form_);
  auto* panel = form_->findChild<QLabel*>(QStringLiteral("LanguagePanel"));
  // The record keeps its own language; the choice is the default's, and the
  // status bar says so.
  form_->findChild<QAction*>(QStringLiteral("mnu_language_python"))->trigger();
  QCOMPARE(defaultSetting(), QStringLiteral("python"));
  QCOMPARE(panel->text(), QStringLiteral("C"));
  QVERIFY(form_->findChild<QAction*>(QStringLiteral("mnu_language_c"))->isChecked());
  QCOMPARE(form_->statusBar()->currentMessage(),
           QStringLiteral("The default language is now Python; this record stays C (from the "
                          "name)."));
  trigger("mnu_move_next");
  QTRY_COMPARE(panel->text(), QStringLiteral("Python"));
  form_->findChild<QAction*>(QStringLiteral("mnu_language_none"))->trigger();
  QCOMPARE(defaultSetting(), QStringLiteral("none"));
  QCOMPARE(panel->text(), QStringLiteral("Plain text"));
  QCOMPARE(form_->bodyLanguage().highlighter().choice().language, nullptr);
  form_.reset();
  // The next start colours by the default chosen.
  form_ = startForm();
  QVERIFY(form_);
  trigger("mnu_move_last");
  QTRY_COMPARE(form_->findChild<QLabel*>(QStringLiteral("LanguagePanel"))->text(),
               QStringLiteral("Plain text"));
}

QTEST_MAIN(BodyLanguageTest)
#include "body_language_test.moc"
