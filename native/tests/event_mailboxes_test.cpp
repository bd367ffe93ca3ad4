/*
 * Tests per-window event mailboxes. post queues an event for a window; collect hands over
 * everything queued as one array, or waits and is answered by the next post; forget_window drops
 * both the queue and any open call. Windows never share a queue, and a queue left unread keeps
 * only the newest kMaxQueued events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api/event_mailboxes.h"

namespace {

using host::EventMailboxes;
using nlohmann::json;

// What one collecting call was answered with: events, an error text, or nothing yet.
struct Call {
  std::vector<json> answers;
  std::vector<std::string> errors;
  // The returned answer captures this, so a Call must outlive every answer given to the mailboxes.
  // Each result goes into answers or errors.
  EventMailboxes::Answer answer() {
    return [this](host::Result<json> r) {
      if (r.ok())
        answers.push_back(*r);
      else
        errors.push_back(r.error());
    };
  }
};

TEST(EventMailboxes, EventsSentBeforeThePageAsksArriveTogetherInOrder) {
  EventMailboxes boxes;
  boxes.post(1, "a");
  boxes.post(1, "b");
  boxes.post(2, "other window");
  Call call;
  boxes.collect(1, call.answer());
  ASSERT_EQ(call.answers.size(), 1u);
  EXPECT_EQ(call.answers[0], json::array({"a", "b"}));
  // Collecting empties window 1's queue and leaves window 2's untouched.
  EXPECT_EQ(boxes.queued(1), 0u);
  EXPECT_EQ(boxes.queued(2), 1u);
}

TEST(EventMailboxes, AnOpenCallIsAnsweredByTheNextEventAlone) {
  EventMailboxes boxes;
  Call call;
  boxes.collect(1, call.answer());
  EXPECT_TRUE(call.answers.empty());
  boxes.post(1, "first");
  boxes.post(1, "second");
  ASSERT_EQ(call.answers.size(), 1u);
  // An open call is answered with an array of just the first event; the second one stays queued.
  EXPECT_EQ(call.answers[0], json::array({"first"}));
  // The call was used up: the next event waits for the page's next call.
  EXPECT_EQ(boxes.queued(1), 1u);
}

TEST(EventMailboxes, ANewerCallReplacesTheOpenOneWhichIsToldSo) {
  EventMailboxes boxes;
  Call older;
  Call newer;
  boxes.collect(1, older.answer());
  boxes.collect(1, newer.answer());
  boxes.post(1, "e");
  // The replaced call gets the kReplaced error text and never receives the event.
  EXPECT_EQ(older.errors, std::vector<std::string>{EventMailboxes::kReplaced});
  EXPECT_TRUE(older.answers.empty());
  ASSERT_EQ(newer.answers.size(), 1u);
}

TEST(EventMailboxes, AForgottenWindowLosesItsQueueAndItsOpenCall) {
  EventMailboxes boxes;
  boxes.post(1, "for the old page");
  boxes.forget_window(1);
  Call call;
  boxes.collect(1, call.answer());
  EXPECT_TRUE(call.answers.empty());
  // The second forget drops the call opened after the first one, so the later post finds no call
  // and stays queued.
  boxes.forget_window(1);
  boxes.post(1, "for the new page");
  EXPECT_TRUE(call.answers.empty());
  EXPECT_EQ(boxes.queued(1), 1u);
}

TEST(EventMailboxes, APageThatNeverAsksKeepsOnlyTheNewestEvents) {
  EventMailboxes boxes;
  // Posts 0 to kMaxQueued + 4; the oldest five, 0 to 4, are dropped, so the delivered array starts
  // at 5.
  for (size_t i = 0; i < EventMailboxes::kMaxQueued + 5; ++i) boxes.post(1, i);
  EXPECT_EQ(boxes.queued(1), EventMailboxes::kMaxQueued);
  Call call;
  boxes.collect(1, call.answer());
  ASSERT_EQ(call.answers.size(), 1u);
  EXPECT_EQ(call.answers[0].front(), 5);
  EXPECT_EQ(call.answers[0].back(), EventMailboxes::kMaxQueued + 4);
}

}  // namespace
