/*
 * Tests TComponent ownership and loading. A component made with an owner joins the owner's list,
 * is freed with it, and leaves the list when freed first. BeginLoading sets Loading and Loaded
 * clears it. TProbe writes each destruction into the shared Freed list, so each ownership test
 * clears that list first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component.h"

namespace {

std::vector<std::string> Freed;

class TProbe : public TComponent {
public:
  TProbe(TComponent* Owner, const std::string& N) : TComponent(Owner) { SetName(N); }
  ~TProbe() override { Freed.push_back(Name()); }
  void Loaded() override {
    TComponent::Loaded();
    // This is read after the base Loaded has run. It starts true, so a false value shows that the
    // base call ended the loading state.
    LoadedWhileLoading = Loading();
  }
  bool LoadedWhileLoading = true;
};

TEST(Component, OwnerFreesWhatItOwnsLastCreatedFirst) {
  Freed.clear();
  auto* Form = new TProbe(nullptr, "Form");
  new TProbe(Form, "A");
  auto* B = new TProbe(Form, "B");
  new TProbe(B, "B1");
  new TProbe(Form, "C");
  ASSERT_EQ(Form->ComponentCount(), 3);
  EXPECT_EQ(Form->Components(1), B);
  EXPECT_EQ(B->Owner(), Form);
  // B logs "B" before its own B1 goes. A comes last because it was created first.
  delete Form;
  // A destructor runs its own part first; the owned components go when the component part ends.
  EXPECT_EQ(Freed, (std::vector<std::string>{"Form", "C", "B", "B1", "A"}));
}

TEST(Component, ComponentFreedFirstLeavesItsOwner) {
  Freed.clear();
  TProbe Form(nullptr, "Form");
  auto* A = new TProbe(&Form, "A");
  new TProbe(&Form, "B");
  // Deleting A first must take it out of Form's list, which then holds only B.
  delete A;
  ASSERT_EQ(Form.ComponentCount(), 1);
  EXPECT_EQ(Form.Components(0)->Name(), "B");
}

TEST(Component, LoadingStateEndsInLoaded) {
  TProbe P(nullptr, "P");
  EXPECT_FALSE(P.Loading());
  P.BeginLoading();
  EXPECT_TRUE(P.Loading());
  EXPECT_FALSE(P.Designing());
  P.Loaded();
  EXPECT_FALSE(P.Loading());
  EXPECT_FALSE(P.LoadedWhileLoading);
}

}  // namespace
