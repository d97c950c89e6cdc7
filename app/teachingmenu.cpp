/*
 * Builds the teaching context menu from translated texts. Checkable looks and the population pair
 * all route to Changed, which reports Choices() through OnChoicesChanged unless SetChoices is
 * running. Command actions call handler fields through pointers, so handlers assigned after
 * construction still run.
 */
#include "app/teachingmenu.h"

#include <QActionGroup>

TTeachingMenu::TTeachingMenu(QWidget* Window, const TTextOf& TextOf) : QObject(Window), fMenu(Window) {
  auto Text = [&](const char* Key) { return TextOf(Key, {}); };
  fSummary = Checkable(Text("Summary of r"));
  fRhoLine = Checkable(Text("Line at the correlation of the population"));
  fTitles = Checkable(Text("Axis titles"));
  fTheory = Checkable(Text("Normal-theory density"));
  fMenu.addSeparator();
  auto* Population = new QActionGroup(this);
  for (QAction** A : {&fClassic, &fNormal}) {
    *A = fMenu.addAction(Text(A == &fClassic ? "Population: the program's own pairs" : "Population: bivariate normal"));
    (*A)->setCheckable(true);
    Population->addAction(*A);
  }
  // The group reports one click once; the toggles of a radio pair would report it twice.
  connect(Population, &QActionGroup::triggered, this, [this] { Changed(); });
  fMenu.addSeparator();
  fWatchSamples = Command(Text("Watch samples"), {}, &OnWatchSamples);
  fSeed = Command(Text("Seed of the next Start..."), {}, &OnChooseSeed);
  fMenu.addSeparator();
  fSavePicture = Command(Text("Save picture..."), QKeySequence::Save, &OnSavePicture);
  fSaveCounts = Command(Text("Save counts..."), {}, &OnSaveCounts);
  fCopy = Command(Text("Copy picture"), QKeySequence::Copy, &OnCopy);
  fPrint = Command(Text("Print..."), QKeySequence::Print, &OnPrint);
  fMenu.addSeparator();
  fRestore = Command(Text("Restore defaults"), {}, &OnRestoreDefaults);
  // These three also go on the window with a window-wide shortcut context, so their keys work
  // without opening the menu.
  for (QAction* A : {fSavePicture, fCopy, fPrint}) {
    A->setShortcutContext(Qt::WindowShortcut);
    Window->addAction(A);
  }
  // Shows the all-off defaults with the classic population; fSetting keeps this from being
  // reported.
  SetChoices({});
}

QAction* TTeachingMenu::Checkable(const QString& Text) {
  QAction* A = fMenu.addAction(Text);
  A->setCheckable(true);
  connect(A, &QAction::toggled, this, [this] { Changed(); });
  return A;
}

QAction* TTeachingMenu::Command(const QString& Text, const QKeySequence& Keys, std::function<void()>* Handler) {
  QAction* A = fMenu.addAction(Text);
  A->setShortcut(Keys);
  // The pointer is read at click time, so a later assignment counts; an empty handler makes the
  // click do nothing.
  connect(A, &QAction::triggered, this, [Handler] {
    if (*Handler) (*Handler)();
  });
  return A;
}

void TTeachingMenu::SetChoices(const TTeachingChoices& C) {
  // The setChecked calls below emit toggled, which reaches Changed; fSetting makes it drop them.
  fSetting = true;
  fSummary->setChecked(C.Look.Summary);
  fRhoLine->setChecked(C.Look.RhoLine);
  fTitles->setChecked(C.Look.Titles);
  fTheory->setChecked(C.Look.Theory);
  (C.NormalPopulation ? fNormal : fClassic)->setChecked(true);
  fSetting = false;
}

TTeachingChoices TTeachingMenu::Choices() const {
  TTeachingChoices C;
  C.Look = {fSummary->isChecked(), fRhoLine->isChecked(), fTitles->isChecked(), fTheory->isChecked()};
  C.NormalPopulation = fNormal->isChecked();
  return C;
}

void TTeachingMenu::Changed() {
  if (!fSetting && OnChoicesChanged) OnChoicesChanged(Choices());
}
