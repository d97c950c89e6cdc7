// What a screen reader learns of the windows' controls, read through Qt's accessibility interface:
// every control has a name from the translated texts, and those that hold a value say it.
#include <QAbstractButton>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/aboutbox.h"
#include "chart/rchart.h"
#include "form_fixture.h"
#include "widgets/numlab.h"
#include "widgets/urllab.h"

namespace {

using Accessibility = ProgramWindows;

// Reads the translation table shipped in the source tree for a language code, so "de" reads
// translations/zorbat_de.itl; the bytes are taken as they are, then written beside the program by
// WriteTranslation.
std::string ShippedTranslation(const std::string& Language) {
  std::ifstream File(std::string(ZORBAT_SOURCE_DIR) + "/translations/zorbat_" + Language + ".itl", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// What a screen reader is told about one widget: its role, and its Name and Value texts as
// std::string so that gtest can print a mismatch.
struct TSaid {
  QAccessible::Role Role;
  std::string Name, Value;
};

// A widget without an accessible interface gives NoRole and the name "(no interface)", which
// matches no expected row, so the test fails instead of dereferencing a null pointer.
TSaid Said(QWidget* W) {
  QAccessibleInterface* Face = QAccessible::queryAccessibleInterface(W);
  if (!Face) return {QAccessible::NoRole, "(no interface)", ""};
  return {Face->role(), Face->text(QAccessible::Name).toStdString(), Face->text(QAccessible::Value).toStdString()};
}

// Runs once with the shipped English table and once with the German one; each row pairs a control
// with its role, its name in each language and its value, empty where the control holds none.
TEST_F(Accessibility, ControlsSayTheirTranslatedNamesAndValues) {
  struct TExpected {
    QAccessible::Role Role;
    const char *English, *German, *Value;
  };
  for (const std::string Language : {"en", "de"}) {
    SCOPED_TRACE(Language);
    WriteTranslation(ShippedTranslation(Language));
    CreateWindows();
    const bool German = Language == "de";
    // Built after CreateWindows, because the widget pointers belong to the freshly made main
    // window of this round.
    const std::pair<QWidget*, TExpected> Expected[] = {
        {Main->SBButGo, {QAccessible::Button, "Start", "Start", ""}},
        {Main->SBButStop, {QAccessible::Button, "Stop", "Stopp", ""}},
        {Main->SBButExit, {QAccessible::Button, "Exit", "Beenden", ""}},
        {Main->SoundBitBtn1, {QAccessible::Button, "About", "Info", ""}},
        {Main->NLNobserv, {QAccessible::StaticText, "Number of Observations", "Anzahl Beobachtungen", "10"}},
        {Main->ScrBNobserv, {QAccessible::ScrollBar, "Number of Observations", "Anzahl Beobachtungen", "10"}},
        {Main->NLabCorrCoeff,
         {QAccessible::StaticText, "Expected Correlation Coefficient", "Erwarteter Korrelationskoeffizient", "0.0000"}},
        {Main->SBarCorrCoeff, {QAccessible::ScrollBar, "Coupling", "Kopplung", "0"}},
        {Main->RCHist, {QAccessible::Client, "Histogram of r", "Histogramm von r", ""}},
    };
    for (const auto& [Widget, E] : Expected) {
      SCOPED_TRACE(Widget->objectName().toStdString());
      const TSaid S = Said(Widget);
      EXPECT_EQ(S.Role, E.Role);
      EXPECT_EQ(S.Name, German ? E.German : E.English);
      EXPECT_EQ(S.Value, E.Value);
    }
    // The memo's value is compared with the memo's own text, so the check holds whatever the
    // explanation says.
    const TSaid Memo = Said(Main->MMExplain);
    EXPECT_EQ(Memo.Name, German ? "Erklärung" : "Explanation");
    EXPECT_EQ(Memo.Value, Main->MMExplain->toPlainText().toStdString());

    // A value follows its control.
    Main->ScrBNobserv->setValue(25);
    // Moving the scroll bar also updates the number label beside it, so both report the new value;
    // coupling 100 shows on the label as 1.0000, with four decimals.
    EXPECT_EQ(Said(Main->ScrBNobserv).Value, "25");
    EXPECT_EQ(Said(Main->NLNobserv).Value, "25");
    Main->SBarCorrCoeff->setValue(100);
    EXPECT_EQ(Said(Main->NLabCorrCoeff).Value, "1.0000");
    // Destroys the windows before the next language, whose table overwrites the same file and is
    // read again by the next CreateWindows.
    CloseWindows();
  }
}

// No control of either window is left without a name, whatever the translation holds. (The text
// box's own scroll bar is Qt's part of the text box, which carries the name.)
TEST_F(Accessibility, EveryControlHasAName) {
  // Once with the German table and once with a table holding none of the program's keys, so a
  // control must still get a name when no translation supplies one.
  for (const bool Translated : {true, false}) {
    SCOPED_TRACE(Translated);
    WriteTranslation(Translated ? ShippedTranslation("de") : "[Nothing]=here|$$");
    CreateWindows();
    // Checked while the About box is up, because only then are its controls visible and so
    // included.
    ShowMainWindow([&] {
      for (QWidget* Window : {static_cast<QWidget*>(Main.get()), static_cast<QWidget*>(About.get())})
        for (QWidget* W : Window->findChildren<QWidget*>()) {
          // The kinds counted as controls; labels and frames are left out.
          const bool Control = qobject_cast<QAbstractButton*>(W) || qobject_cast<QAbstractSlider*>(W) ||
                               qobject_cast<TNumLab*>(W) || qobject_cast<QPlainTextEdit*>(W) ||
                               qobject_cast<TRChart*>(W) || qobject_cast<TUrlLab*>(W);
          // Skips widgets whose parent is one of Qt's internal containers (object name starting
          // "qt_"), such as the text box's own scroll bar.
          const bool QtsOwnPart = W->parentWidget()->objectName().startsWith(QLatin1String("qt_"));
          if (Control && !QtsOwnPart && W->isVisible()) {
            EXPECT_NE(Said(W).Name, "") << W->objectName().toStdString();
          }
        }
    });
    // Proves the lambda ran; without the box the loop checks nothing and the test would pass on
    // its own.
    EXPECT_TRUE(AboutShown);
    CloseWindows();
  }
}

}  // namespace
