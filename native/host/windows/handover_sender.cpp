#include "host/windows/handover_sender.h"

#include <memory>

#include "host/services/handover_message.h"
#include "host/windows/wide_text.h"

namespace host::platform {

namespace {

// How often the launch asks whether the running instance responds.
constexpr DWORD kWatchIntervalMs = 100;
// How long a delivery may still take to come back once its instance has ended.
constexpr DWORD kSettleMs = 2000;

struct Delivery {
  HWND target;
  std::string text;
  LRESULT answer = 0;
};

// The thread holds its own share of the delivery: a launch that gives up on a hung instance
// leaves this thread blocked behind it.
DWORD WINAPI deliver(void* parameter) {
  const std::unique_ptr<std::shared_ptr<Delivery>> share(
      static_cast<std::shared_ptr<Delivery>*>(parameter));
  Delivery& delivery = **share;
  COPYDATASTRUCT data{};
  data.dwData = kHandoverTag;
  data.cbData = static_cast<DWORD>(delivery.text.size());
  data.lpData = delivery.text.data();
  // Returns once the message is processed, or unread when the window or its thread goes away.
  delivery.answer = SendMessageW(delivery.target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  return 0;
}

// The hand-over window answers 1 to every message it processes.
HandoverDelivery outcome_of(const Delivery& delivery) {
  return delivery.answer == 1 ? HandoverDelivery::taken : HandoverDelivery::refused;
}

std::chrono::milliseconds since(ULONGLONG start, ULONGLONG now) {
  return std::chrono::milliseconds(now - start);
}

class HandoverWatcher {
 public:
  HandoverWatcher(HWND running, HANDLE mutex, HANDLE sender, std::shared_ptr<Delivery> delivery)
      : running_(running), mutex_(mutex), sender_(sender), delivery_(std::move(delivery)) {}

  // One wait of at most the watch interval, then what is known.
  Result<HandoverWatch> look() {
    // The sender comes first: a message taken just before its instance ended counts as taken.
    const HANDLE waits[2] = {sender_, mutex_};
    const bool pending = watch_.delivery == HandoverDelivery::pending;
    const DWORD woke = pending ? WaitForMultipleObjects(2, waits, FALSE, kWatchIntervalMs)
                               : WaitForSingleObject(mutex_, kWatchIntervalMs);
    if (woke == WAIT_FAILED)
      return error("cannot wait for the running instance: " + system_error_text(GetLastError()));
    const ULONGLONG now = GetTickCount64();
    const DWORD mutex_index = pending ? 1 : 0;
    if (pending && woke == WAIT_OBJECT_0) delivered(now);
    if (woke == WAIT_OBJECT_0 + mutex_index || woke == WAIT_ABANDONED_0 + mutex_index) ended(now);
    if (watch_.delivery == HandoverDelivery::pending) track_responding(now);
    if (watch_.delivery == HandoverDelivery::refused)
      watch_.since_refused = since(returned_at_, now);
    return watch_;
  }

 private:
  void delivered(ULONGLONG now) {
    watch_.delivery = outcome_of(*delivery_);
    returned_at_ = now;
  }

  // The mutex is this launch's now. A delivery still under way is let come back, so that a
  // message the instance took before it ended is not mistaken for one it left unread.
  void ended(ULONGLONG now) {
    watch_.running_instance_ended = true;
    if (watch_.delivery == HandoverDelivery::pending &&
        WaitForSingleObject(sender_, kSettleMs) == WAIT_OBJECT_0)
      delivered(now);
  }

  void track_responding(ULONGLONG now) {
    if (!IsHungAppWindow(running_)) {
      hung_ = false;
      watch_.not_responding = {};
      return;
    }
    if (!hung_) hung_since_ = now;
    hung_ = true;
    watch_.not_responding = since(hung_since_, now);
  }

  HWND running_;
  HANDLE mutex_;
  HANDLE sender_;
  std::shared_ptr<Delivery> delivery_;
  HandoverWatch watch_;
  // Since when the system has reported the instance as not responding, while `hung_`.
  bool hung_ = false;
  ULONGLONG hung_since_ = 0;
  ULONGLONG returned_at_ = 0;
};

}  // namespace

Result<HandoverStep> send_handover(HWND running, HANDLE mutex, std::string text,
                                   std::chrono::milliseconds hung_instance_patience) {
  auto delivery = std::make_shared<Delivery>(Delivery{running, std::move(text)});
  auto* share = new std::shared_ptr<Delivery>(delivery);
  const HANDLE sender = CreateThread(nullptr, 0, &deliver, share, 0, nullptr);
  if (!sender) {
    const DWORD code = GetLastError();
    delete share;
    return error("cannot hand over to the running instance: " + system_error_text(code));
  }
  HandoverWatcher watcher(running, mutex, sender, delivery);
  for (;;) {
    auto watch = watcher.look();
    if (!watch.ok()) {
      CloseHandle(sender);
      return error(watch.error());
    }
    const HandoverStep step = next_handover_step(*watch, hung_instance_patience);
    if (step != HandoverStep::keep_waiting) {
      CloseHandle(sender);
      return step;
    }
  }
}

}  // namespace host::platform
