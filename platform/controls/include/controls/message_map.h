// Message maps: every control class lists the messages it handles in one table of {message, handler} pairs.
// Dispatch looks the message up in the class's own table, then passes it to the base class's Dispatch; a message
// that no table handles ends in DefaultHandler.
//
//   // in the class body (public):   VCL_DECLARE_MESSAGE_MAP
//   // in the class's source file:
//   VCL_BEGIN_MESSAGE_MAP(THierarchyMember)
//     VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
//     VCL_MESSAGE(WM_SETTEXT, WMSetText)
//   VCL_END_MESSAGE_MAP
//
// A handler is `void Handler(TMessage& Message)`. One that passes the message on calls `inherited::Dispatch(Message)`
// (the base class's handling of the same message) or `DefaultHandler(Message)`.
#pragma once

#include "base/messages.h"

namespace vcl {

template <class T>
struct TMessageMapEntry {
  UINT Msg;
  void (T::*Handler)(TMessage& Message);
};

#define VCL_DECLARE_MESSAGE_MAP \
  void Dispatch(::vcl::TMessage& Message) override;

#define VCL_BEGIN_MESSAGE_MAP(ThisClass)                                  \
  void ThisClass::Dispatch(::vcl::TMessage& Message) {                    \
    using TMapClass = ThisClass;                                          \
    static constexpr ::vcl::TMessageMapEntry<ThisClass> kMessageMap[] = {
#define VCL_MESSAGE(Msg, Handler) {Msg, &TMapClass::Handler},
#define VCL_END_MESSAGE_MAP                       \
  };                                              \
  for (const auto& entry : kMessageMap) {         \
    if (entry.Msg == Message.Msg) {               \
      (this->*entry.Handler)(Message);            \
      return;                                     \
    }                                             \
  }                                               \
  inherited::Dispatch(Message);                   \
  }

}  // namespace vcl
