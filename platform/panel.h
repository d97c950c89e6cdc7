#pragma once
// The forms' panel: a button-face area framed by an outer and an inner bevel, each raised, lowered or
// absent, one pixel wide, the outer one at the border and the inner one just inside it.

#include <QWidget>

#include "platform/color.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public QWidget {
  Q_OBJECT

public:
  explicit TPanel(QWidget* Parent = nullptr);

  TPanelBevel BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  TPanelBevel BevelInner() const { return fBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TColor Color() const { return fColor; }
  void SetColor(TColor Value);

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TPanelBevel fBevelOuter = bvRaised;
  TPanelBevel fBevelInner = bvNone;
  TColor fColor = clBtnFace;
};
