#include "models/LiveEreignisse.h"

namespace norvana {

ChatMessage ChatMessage::fromJson(const Json&) { return {}; }
TypingEvent TypingEvent::fromJson(const Json&) { return {}; }
CallOfferEvent CallOfferEvent::fromJson(const Json&) { return {}; }
CallAnswerEvent CallAnswerEvent::fromJson(const Json&) { return {}; }
CallRejectedEvent CallRejectedEvent::fromJson(const Json&) { return {}; }
CallEndedEvent CallEndedEvent::fromJson(const Json&) { return {}; }
IceCandidateEvent IceCandidateEvent::fromJson(const Json&) { return {}; }
RemoteOfferEvent RemoteOfferEvent::fromJson(const Json&) { return {}; }
RemoteAnswerEvent RemoteAnswerEvent::fromJson(const Json&) { return {}; }
RemoteRejectedEvent RemoteRejectedEvent::fromJson(const Json&) { return {}; }
RemoteEndedEvent RemoteEndedEvent::fromJson(const Json&) { return {}; }
RemoteIceEvent RemoteIceEvent::fromJson(const Json&) { return {}; }
ReadReceiptEvent ReadReceiptEvent::fromJson(const Json&) { return {}; }
MessageExpiredEvent MessageExpiredEvent::fromJson(const Json&) { return {}; }
ReactionUpdateEvent ReactionUpdateEvent::fromJson(const Json&) { return {}; }
NewDeviceLoginEvent NewDeviceLoginEvent::fromJson(const Json&) { return {}; }
TicketNotificationEvent TicketNotificationEvent::fromJson(const Json&) { return {}; }

} // namespace norvana
