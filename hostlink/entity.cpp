#include "hostlink/entity.h"

#include <algorithm>
#include <memory>

#include "hostlink/messagestream.h"
#include "hostlink/transport.h"

const std::string& TEntity::GetExeName() {
  if (fExeName.empty()) Refresh();
  return fExeName;
}

const std::string& TEntity::GetTitle() {
  if (fTitle.empty()) Refresh();
  return fTitle;
}

void TEntity::Refresh() {
  if (!fDemon) return;
  // The returned record is ours to free whichever demon made it.
  const std::unique_ptr<TEntity> Found = fDemon->FindClientByWindow(fWindowHandle);
  Assign(Found.get());
}

void TEntity::Assign(const TEntity* Other) {
  if (!Other || Other == this) return;
  fWindowHandle = Other->fWindowHandle;
  fMutexHandle = Other->fMutexHandle;
  fExeName = Other->fExeName;
  fTitle = Other->fTitle;
}

void TEntity::WriteToStream(TLernovaMessageStream& Stream) {
  // Both names are fetched before anything is written: a refresh sends a request of its own, and the
  // handles written must be the refreshed ones.
  const std::string ExeName = GetExeName();
  const std::string Title = GetTitle();
  Stream.WriteInteger(static_cast<int32_t>(fWindowHandle));
  Stream.WriteInteger(static_cast<int32_t>(fMutexHandle));
  Stream.WriteString(ExeName);
  Stream.WriteString(Title);
}

void TEntity::ReadFromStream(TLernovaMessageStream& Stream) {
  fWindowHandle = static_cast<uint32_t>(Stream.ReadInteger());
  fMutexHandle = static_cast<uint32_t>(Stream.ReadInteger());
  Stream.ReadString(fExeName);
  Stream.ReadString(fTitle);
}

bool TEntity::IsAlive() const { return fWindowHandle != 0 && ::IsAlive(fWindowHandle); }

std::string TEntity::GetMutexName() const {
  const size_t Slash = fExeName.rfind('/');
  std::string Name = "LN_" + (Slash == std::string::npos ? fExeName : fExeName.substr(Slash + 1));
  std::replace(Name.begin(), Name.end(), '\\', '_');
  return Name;
}
