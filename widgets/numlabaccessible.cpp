/*
 * Gives Qt's accessibility an interface for TNumLab with the static text role: Name and Value are
 * answered here, and every other kind goes to QAccessibleWidget.
 */
#include "widgets/numlabaccessible.h"

#include <QAccessibleWidget>

#include "widgets/numlab.h"

namespace {

class TNumLabAccessible : public QAccessibleWidget {
public:
  explicit TNumLabAccessible(TNumLab* Label) : QAccessibleWidget(Label, QAccessible::StaticText) {}

  QString text(QAccessible::Text Kind) const override {
    auto* Label = static_cast<TNumLab*>(widget());
    if (Kind == QAccessible::Name) {
      const QString Own = Label->accessibleName();
      return Own.isEmpty() ? Label->LeftText() : Own;
    }
    if (Kind == QAccessible::Value) {
      // What the field shows, overflow indicator or state text included, with its unit after it.
      const QString Shown = Label->DisplayedText();
      // A shown "10" with RightText "ms" reads "10 ms"; with no RightText it reads just "10".
      return Label->RightText().isEmpty() ? Shown : Shown + QLatin1Char(' ') + Label->RightText();
    }
    return QAccessibleWidget::text(Kind);
  }
};

}  // namespace

QAccessibleInterface* NumLabAccessibleFactory(const QString& ClassName, QObject* Object) {
  // Any other class name returns null, which leaves the object to Qt's other factories or its
  // default.
  if (ClassName == QLatin1String("TNumLab") && Object && Object->isWidgetType())
    return new TNumLabAccessible(static_cast<TNumLab*>(Object));
  return nullptr;
}
