/*
 * Tests the two-step loading of a form's components. BeginFormLoading puts each TComponentBase
 * among the form's QObject descendants into the loading state, and EndFormLoading calls Loaded on
 * each in the order Panel, its child Button, then Chart. Plain QObjects are skipped, and nothing
 * is loaded twice. TProbe appends its name to the shared Order vector, which each test clears
 * first; a probe made to fail throws instead, and EndFormLoading passes that exception to the
 * optional report callback and goes on with the rest.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/formloading.h"

namespace {

std::vector<std::string> Order;

class TProbe : public QObject, public TComponentBase {
public:
  TProbe(QObject* Owner, const char* Name, bool Fails = false) : QObject(Owner), fFails(Fails) {
    setObjectName(QString::fromUtf8(Name));
  }
  // Loading() is still true here, so the flag is cleared only after Loaded. A probe that throws
  // never reaches the base Loaded, yet still ends with Loading() false.
  void Loaded() override {
    EXPECT_TRUE(Loading());
    if (fFails) throw std::runtime_error(objectName().toStdString() + " cannot start");
    TComponentBase::Loaded();
    Order.push_back(objectName().toStdString());
  }

private:
  bool fFails;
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

// A component that cannot start is reported; the others still load, and it is not loaded again.
TEST(FormLoading, AFailingComponentIsReportedAndTheRestLoads) {
  Order.clear();
  QObject Form;
  new TProbe(&Form, "Panel");
  auto* Client = new TProbe(&Form, "Client", true);
  new TProbe(&Form, "Chart");
  BeginFormLoading(&Form);
  std::vector<std::string> Reports;
  const auto Report = [&](const std::exception& E) { Reports.push_back(E.what()); };
  EndFormLoading(&Form, Report);
  EXPECT_EQ(Order, (std::vector<std::string>{"Panel", "Chart"}));
  EXPECT_EQ(Reports, std::vector<std::string>{"Client cannot start"});
  EXPECT_FALSE(Client->Loading());
  EndFormLoading(&Form, Report);
  EXPECT_EQ(Reports.size(), 1u);
}

}  // namespace
