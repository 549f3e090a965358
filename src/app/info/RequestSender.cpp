/*
 * Keeps one pointer it never deletes; callers must check for null.
 */
#include "app/info/RequestSender.h"

namespace {
RequestSender* s_requestSender = nullptr;
}  // namespace

RequestSender* GetRequestSender() {
    return s_requestSender;
}

void SetRequestSender(RequestSender* sender) {
    s_requestSender = sender;
}
