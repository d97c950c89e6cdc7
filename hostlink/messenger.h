#pragma once
// What a message stream and an entity record ask of the component they belong to: sending a stream
// and finding a client by its window. The host-link component implements it; streams and entities
// know only this, so that the dependency points one way (component -> stream -> entity -> this).

#include <cstdint>
#include <memory>

class TEntity;
class TLernovaMessageStream;

class TLernovaMessenger {
public:
  // Sends Msg to Receiver and waits; an answer lands in Reply (when given).
  virtual void SendStream(TEntity& Receiver, TLernovaMessageStream& Msg, TLernovaMessageStream* Reply) = 0;
  // The record of the client whose message window is Handle, or none; the caller frees it.
  virtual std::unique_ptr<TEntity> FindClientByWindow(uint32_t Handle) = 0;

protected:
  ~TLernovaMessenger() = default;
};
