#include "platform/formloading.h"

#include <QObject>
#include <functional>

#include "platform/component.h"

namespace {
void ForEachComponent(QObject* Root, const std::function<void(TComponentBase&)>& Action) {
  if (auto* Component = dynamic_cast<TComponentBase*>(Root)) Action(*Component);
  // A copy: a component may add children of its own when it has loaded.
  const QObjectList Children = Root->children();
  for (QObject* Child : Children) ForEachComponent(Child, Action);
}
}  // namespace

void BeginFormLoading(QObject* Form) {
  ForEachComponent(Form, [](TComponentBase& C) { C.BeginLoading(); });
}

void EndFormLoading(QObject* Form) {
  ForEachComponent(Form, [](TComponentBase& C) {
    if (C.Loading()) C.Loaded();
  });
}

void EndFormLoading(QObject* Form, const std::function<void(const std::exception&)>& Report) {
  ForEachComponent(Form, [&Report](TComponentBase& C) {
    if (!C.Loading()) return;
    try {
      C.Loaded();
    } catch (const std::exception& E) {
      // Its own Loaded() did not get that far; leave the state so that nobody loads it again.
      C.TComponentBase::Loaded();
      Report(E);
    }
  });
}
