/*
 * Sets a form's look through its Qt palette and font, so child controls that keep the default
 * palette and font take them over; centring is handed to PlaceOnScreen, which also fits the window
 * to the screen.
 */
#include "platform/forms.h"

#include <QWidget>

#include "platform/screenfit.h"

void ApplyFormLook(QWidget& Form, TColor Face, const TFont& Font) {
  QPalette Colors = Form.palette();
  const QColor FaceColor = ToQColor(Face), TextColor = ToQColor(Font.Color);
  // All three colour groups get the same face and text colour, so an inactive window looks like
  // the active one; only the disabled group's text differs.
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    Colors.setColor(Group, QPalette::Window, FaceColor);
    Colors.setColor(Group, QPalette::Button, FaceColor);
    // A disabled control writes its text, and draws its arrows, in the gray-text colour.
    const QColor Ink = Group == QPalette::Disabled ? ToQColor(clGrayText) : TextColor;
    Colors.setColor(Group, QPalette::WindowText, Ink);
    Colors.setColor(Group, QPalette::ButtonText, Ink);
  }
  Form.setPalette(Colors);
  // Without auto-fill the Window colour set above would not paint the form's background.
  Form.setAutoFillBackground(true);
  Form.setFont(Font.ToQFont());
}

void CentreOnScreen(QWidget& Form) { PlaceOnScreen(Form); }
