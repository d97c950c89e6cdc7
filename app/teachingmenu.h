#pragma once
// The teaching view's context menu: its checkable choices, the choice of population, the sample
// window and the seed of the next Start, the exports and "Restore defaults". It holds no state of its own beyond the checks it shows; the window keeps
// the choices, remembers them and redraws.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <functional>

#include "app/teachingsettings.h"

class TTeachingMenu : public QObject {
  Q_OBJECT

public:
  // Texts come from TextOf; the export shortcuts (Ctrl+S, Ctrl+C, Ctrl+P) are added to Window, where
  // a text field with the focus takes its own keys first.
  TTeachingMenu(QWidget* Window, const TTextOf& TextOf);

  QMenu& Menu() { return fMenu; }
  // Shows Choices as the checks, without reporting a change.
  void SetChoices(const TTeachingChoices& Choices);
  TTeachingChoices Choices() const;

  QAction* SummaryAction() const { return fSummary; }
  QAction* RhoLineAction() const { return fRhoLine; }
  QAction* TitlesAction() const { return fTitles; }
  QAction* TheoryAction() const { return fTheory; }
  QAction* ClassicAction() const { return fClassic; }
  QAction* NormalAction() const { return fNormal; }
  QAction* SavePictureAction() const { return fSavePicture; }
  QAction* SaveCountsAction() const { return fSaveCounts; }
  QAction* CopyAction() const { return fCopy; }
  QAction* PrintAction() const { return fPrint; }
  QAction* RestoreAction() const { return fRestore; }
  QAction* WatchSamplesAction() const { return fWatchSamples; }
  QAction* SeedAction() const { return fSeed; }

  // A choice was changed by the user (also by "Restore defaults", after it has cleared the checks).
  std::function<void(const TTeachingChoices&)> OnChoicesChanged;
  std::function<void()> OnRestoreDefaults, OnSavePicture, OnSaveCounts, OnCopy, OnPrint;
  std::function<void()> OnWatchSamples, OnChooseSeed;

private:
  QAction* Checkable(const QString& Text);
  QAction* Command(const QString& Text, const QKeySequence& Keys, std::function<void()>* Handler);
  void Changed();

  QMenu fMenu;
  QAction *fSummary, *fRhoLine, *fTitles, *fTheory, *fClassic, *fNormal;
  QAction *fSavePicture, *fSaveCounts, *fCopy, *fPrint, *fRestore, *fWatchSamples, *fSeed;
  bool fSetting = false;
};
