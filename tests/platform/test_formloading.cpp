#include <gtest/gtest.h>

#include <QObject>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/formloading.h"

namespace {

std::vector<std::string> Order;

class TProbe : public QObject, public TComponentBase {
public:
  TProbe(QObject* Owner, const char* Name) : QObject(Owner) { setObjectName(QString::fromUtf8(Name)); }
  void Loaded() override {
    EXPECT_TRUE(Loading());
    TComponentBase::Loaded();
    Order.push_back(objectName().toStdString());
  }
};

TEST(FormLoading, ComponentsLoadInCreationOrderAfterTheDesignIsApplied) {
  Order.clear();
  QObject Form;
  auto* Panel = new TProbe(&Form, "Panel");
  auto* Button = new TProbe(Panel, "Button");
  new TProbe(&Form, "Chart");
  new QObject(&Form);  // not a component: skipped
  BeginFormLoading(&Form);
  EXPECT_TRUE(Panel->Loading());
  EXPECT_TRUE(Button->Loading());
  EndFormLoading(&Form);
  EXPECT_EQ(Order, (std::vector<std::string>{"Panel", "Button", "Chart"}));
  EXPECT_FALSE(Button->Loading());
  EndFormLoading(&Form);  // nothing is loaded twice
  EXPECT_EQ(Order.size(), 3u);
}

}  // namespace
