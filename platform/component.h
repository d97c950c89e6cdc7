#pragma once
// The component model shared by every part of the program: an object that events name as their
// sender, the loading state a form's stored design is applied in, and (for components without Qt)
// a name and an owner that frees what it owns.

#include <functional>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A setter's first step: stores Value in Field and reports whether it changed, so that the setter
// redraws or notifies only then.
template <typename T>
bool Change(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

// Loading protocol: a form puts each component into the loading state, applies the stored property
// values, then calls Loaded() on every component in creation order. Qt components mix this in beside
// QObject; plain components get it through TComponent.
class TComponentBase : public TObject {
public:
  bool Loading() const { return fLoading; }
  // Run time only: there is no designer, but components keep the branches that ask.
  bool Designing() const { return false; }
  void BeginLoading() { fLoading = true; }
  // Overrides call this first, then act on the loaded values.
  virtual void Loaded() { fLoading = false; }

private:
  bool fLoading = false;
};

// A component without Qt (matrix, accumulator, ...). Created with an owner, it is freed by that owner
// (last created first); created without one, or freed before its owner, it is freed by whoever holds
// it, and it leaves its owner's list on the way.
class TComponent : public TComponentBase {
public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return fName; }
  void SetName(const std::string& Value) { fName = Value; }
  TComponent* Owner() const { return fOwner; }
  int ComponentCount() const { return static_cast<int>(fComponents.size()); }
  TComponent* Components(int Index) const { return fComponents.at(static_cast<size_t>(Index)); }

private:
  void RemoveComponent(TComponent* Component);

  std::string fName;
  TComponent* fOwner;
  std::vector<TComponent*> fComponents;  // not owning in the C++ sense: see the destructor
};
