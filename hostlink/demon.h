#pragma once
// The side-independent base of the host-link component. Entities and message streams only need two
// things from it: a way to send a stream and wait for its reply, and a way to ask the host for the
// record of a participant. Both are abstract here; the client component derives from this class and
// supplies them (with its window, its reply list and the rest of its state).

#include <cstdint>
#include <memory>

#include "platform/component.h"

class TEntity;
class TLernovaMessageStream;

class ZeriCustomDemon : public TComponent {
public:
  explicit ZeriCustomDemon(TComponent* Owner) : TComponent(Owner) {}

  // Stamps Msg, sends it to Receiver's window and, when Reply is given, copies the matching reply
  // into it (it stays empty when none came).
  virtual void SendStream(TEntity& Receiver, TLernovaMessageStream& Msg, TLernovaMessageStream* Reply) = 0;
  // The host's record of the participant with this window, or none when the host knows of none.
  virtual std::unique_ptr<TEntity> FindClientByWindow(uint32_t Handle) = 0;
};
