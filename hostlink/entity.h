#pragma once
// One end of a host-link conversation: its message window, its single-instance mutex, its program
// path and its title. Names and handles that are missing are asked of the host the first time they
// are needed, which is how a record that arrived with only a window handle gets filled in.

#include <cstdint>
#include <string>

#include "hostlink/messenger.h"
#include "platform/component.h"

class TLernovaMessageStream;

class TEntity : public TObject {
public:
  explicit TEntity(TLernovaMessenger* Demon = nullptr) : fDemon(Demon) {}
  TEntity(const TEntity&) = delete;
  TEntity& operator=(const TEntity&) = delete;

  TLernovaMessenger* Demon() const { return fDemon; }
  void SetDemon(TLernovaMessenger* Value) { fDemon = Value; }
  uint32_t WindowHandle() const { return fWindowHandle; }
  void SetWindowHandle(uint32_t Value) { fWindowHandle = Value; }
  uint32_t MutexHandle() const { return fMutexHandle; }
  void SetMutexHandle(uint32_t Value) { fMutexHandle = Value; }
  void SetExeName(const std::string& Value) { fExeName = Value; }
  void SetTitle(const std::string& Value) { fTitle = Value; }

  // The field; an empty one is first refreshed from the host.
  const std::string& GetExeName();
  const std::string& GetTitle();

  // Takes over the host's record for WindowHandle, if the host has one. Without a Demon there is
  // nobody to ask and nothing changes.
  void Refresh();
  // Copies the four fields; nothing happens for none.
  void Assign(const TEntity* Other);

  // The entity record: both handles, then the program path and the title (refreshed if empty).
  void WriteToStream(TLernovaMessageStream& Stream);
  // Raises EReadError when the record is cut short; the fields read before that are kept.
  void ReadFromStream(TLernovaMessageStream& Stream);

  // True when WindowHandle names a window that takes messages.
  bool IsAlive() const;
  // "LN_" and the file-name part of ExeName, every backslash made an underscore: the single-instance
  // mutex is per program file, wherever that file lies.
  std::string GetMutexName() const;

private:
  TLernovaMessenger* fDemon;
  uint32_t fWindowHandle = 0;
  uint32_t fMutexHandle = 0;
  std::string fExeName;
  std::string fTitle;
};
