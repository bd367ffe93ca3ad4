/*
 * Keeps one running instance per user and identifier, using an exclusive flock on a lock file and
 * a Unix socket, both inside a folder only this user can enter. setup tries the lock. The holder
 * opens the socket and serves hand-overs from the main loop. A launch that finds the lock held
 * connects, sends its working folder and command line, waits briefly for a one-byte answer and
 * exits with 0. Incoming connections live in connections_ by descriptor, each with a read watch
 * and a stall timer. drop is where both sources are removed and the descriptor closed, and
 * release, run from on_exit and the destructor, undoes everything.
 */
#include "host/platform/single_instance.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "host/services/handover_message.h"

namespace host::platform {

namespace {

// A client that connects and then stalls is dropped after this long.
constexpr guint kReadTimeoutSeconds = 5;
// How long a second launch waits for the running instance to confirm the hand-over.
constexpr int kConfirmWaitMs = 3000;

// lstat rather than stat, so a symlink is refused. The folder must belong to this user and grant
// nothing to group or others (mode & 077 == 0).
bool is_private_folder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// Only a folder that no other user can enter: other users must not reach the lock or the socket.
std::optional<std::string> private_folder(const std::string& identifier) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && is_private_folder(runtime)) return std::string(runtime);
  // Example: identifier "app" and uid 1000 give /tmp/app-1000. A folder that already exists is
  // accepted only if it passes the same check.
  const std::string fallback = "/tmp/" + identifier + "-" + std::to_string(getuid());
  if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (is_private_folder(fallback)) return fallback;
  return std::nullopt;
}

std::optional<std::string> working_folder() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) return std::string(buffer.c_str());
    // The buffer doubles from 256 bytes. Once it is past 1 MiB, or on any error other than ERANGE,
    // no working folder is given.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> command_line() {
  // The kernel separates the arguments with NUL bytes and ends the last one with a NUL too.
  // Splitting gives each argument without a trailing empty one, since start then equals the size;
  // an empty argument in the middle is kept as "".
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

bool peer_is_same_user(int fd) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  // SO_PEERCRED gives the credentials the peer had at connect time; any failure counts as a
  // different user.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
  return peer.uid == getuid();
}

bool send_all(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE. Interrupted sends are
    // retried, and zero or any other error fails the whole send.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

class SingleInstanceGuard final : public Service {
 public:
  explicit SingleInstanceGuard(SecondInstanceCallback callback) : callback_(std::move(callback)) {}
  ~SingleInstanceGuard() override { release(); }
  SingleInstanceGuard(const SingleInstanceGuard&) = delete;
  SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

  std::string_view name() const override { return "single-instance"; }

  Status setup(App& app) override {
    app_ = &app;
    const std::string& id = app.identity().identifier;
    socket_name_ = single_instance_socket_name(id);
    auto folder = private_folder(id);
    // Without a private folder the process runs unguarded, as a first instance.
    if (!folder) return ok();
    folder_ = *folder;
    folder_fd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) return ok();
    const std::string lock_name = single_instance_lock_name(id);
    lock_fd_ =
        openat(folder_fd_, lock_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd_ < 0) return ok();
    // LOCK_NB makes a held lock fail at once. The lock lasts as long as lock_fd_ stays open, and
    // the kernel releases it when the process ends.
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
      start_listening();
      return ok();
    }
    // Only EWOULDBLOCK means another process holds the lock; other flock errors leave this process
    // unguarded, and no hand-over is tried.
    const bool held_elsewhere = errno == EWOULDBLOCK;
    close(lock_fd_);
    lock_fd_ = -1;
    if (held_elsewhere && hand_over()) {
      // _Exit skips atexit handlers and destructors, so stdio buffers are flushed first.
      std::fflush(nullptr);
      std::_Exit(0);
    }
    // The running instance is still starting (no socket yet): this one runs in full, without a
    // socket of its own.
    return ok();
  }

  void on_exit(App&) override { release(); }

 private:
  struct Connection {
    SingleInstanceGuard* guard;
    int fd;
    guint watch = 0;
    guint timeout = 0;
    std::string received;
  };

  // The socket's address; a long folder path is reached through the open folder's descriptor.
  std::optional<sockaddr_un> address() const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = folder_ + "/" + socket_name_;
    // sun_path must also hold the terminating NUL, which the zero-initialised address supplies. A
    // longer path is tried again through /proc/self/fd/<folder_fd_>, and if that is still too long
    // there is no address.
    if (path.size() >= sizeof address.sun_path)
      path = "/proc/self/fd/" + std::to_string(folder_fd_) + "/" + socket_name_;
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    path.copy(address.sun_path, path.size());
    return address;
  }

  bool hand_over() {
    auto target = address();
    if (!target) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Each step runs only if the one before it succeeded, so nothing is sent to a socket owned by
    // another user.
    const bool sent =
        connect(fd, reinterpret_cast<const sockaddr*>(&*target), sizeof *target) == 0 &&
        peer_is_same_user(fd) && send_all(fd, handover_message(working_folder(), command_line()));
    if (sent) {
      // Closing the write side lets the listener read end-of-file, which is how it knows the
      // message is complete.
      shutdown(fd, SHUT_WR);
      // The running instance answers once it has taken the message; its answer is not needed.
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, kConfirmWaitMs) > 0) {
        char answer;
        (void)!read(fd, &answer, 1);
      }
    }
    close(fd);
    // The result depends only on the send. No answer within kConfirmWaitMs still counts as handed
    // over, and this process exits.
    return sent;
  }

  void start_listening() {
    auto own = address();
    if (!own) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // A socket left behind by an instance that did not exit cleanly; we hold the lock now.
    unlinkat(folder_fd_, socket_name_.c_str(), 0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&*own), sizeof *own) != 0 ||
        listen(fd, 8) != 0) {
      close(fd);
      return;
    }
    listen_fd_ = fd;
    // The watch carries this as its data, so the guard must outlive the source; release removes
    // it.
    listen_watch_ = g_unix_fd_add(fd, G_IO_IN, &SingleInstanceGuard::on_incoming, this);
  }

  static gboolean on_incoming(gint fd, GIOCondition, gpointer data) {
    auto* self = static_cast<SingleInstanceGuard*>(data);
    for (;;) {
      // The listening socket is non-blocking, so the loop takes every pending client and stops
      // when accept4 fails, normally with EAGAIN.
      const int client = accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client < 0) break;
      if (!peer_is_same_user(client)) {
        close(client);
        continue;
      }
      // The Connection is owned by connections_ and keyed by its descriptor. The watch and the
      // timer both point at it, and drop removes both before erasing it.
      auto connection = std::make_unique<Connection>(Connection{self, client, 0, 0, {}});
      Connection* c = connection.get();
      c->watch = g_unix_fd_add(client, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                               &SingleInstanceGuard::on_readable, c);
      c->timeout = g_timeout_add_seconds(kReadTimeoutSeconds, &SingleInstanceGuard::on_stalled, c);
      self->connections_[client] = std::move(connection);
    }
    return G_SOURCE_CONTINUE;
  }

  static gboolean on_stalled(gpointer data) {
    auto* c = static_cast<Connection*>(data);
    // The timer ends itself by returning G_SOURCE_REMOVE, so its id is cleared first and drop does
    // not remove it a second time.
    c->timeout = 0;
    c->guard->drop(c->fd);
    return G_SOURCE_REMOVE;
  }

  static gboolean on_readable(gint fd, GIOCondition, gpointer data) {
    auto* c = static_cast<Connection*>(data);
    SingleInstanceGuard* self = c->guard;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        c->received.append(buffer, static_cast<size_t>(n));
        // A message longer than kMaxHandoverMessage ends the loop and falls through to drop, with
        // no answer sent.
        if (c->received.size() > kMaxHandoverMessage) break;  // oversized: dropped unread
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Nothing more to read for now; the watch stays and waits for more bytes or end-of-file.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return G_SOURCE_CONTINUE;
      if (n == 0) {
        // Cleared because returning G_SOURCE_REMOVE ends this watch, and drop must not remove it
        // again.
        c->watch = 0;
        self->finish(fd);
        return G_SOURCE_REMOVE;
      }
      break;
    }
    c->watch = 0;
    self->drop(fd);
    return G_SOURCE_REMOVE;
  }

  // The sender has said everything: pass the message on, then confirm.
  void finish(int fd) {
    auto it = connections_.find(fd);
    if (it == connections_.end()) return;
    // An answer is sent even when the message does not parse, so the sender exits either way.
    auto handover = parse_handover_message(it->second->received);
    if (handover && app_ && callback_)
      callback_(*app_, std::move(handover->arguments), std::move(handover->working_folder));
    const char answer = 1;
    (void)!send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(fd);
  }

  void drop(int fd) {
    auto it = connections_.find(fd);
    if (it == connections_.end()) return;
    Connection& c = *it->second;
    if (c.watch) g_source_remove(c.watch);
    if (c.timeout) g_source_remove(c.timeout);
    close(fd);
    connections_.erase(it);
  }

  void release() {
    while (!connections_.empty()) drop(connections_.begin()->first);
    if (listen_watch_) g_source_remove(listen_watch_);
    listen_watch_ = 0;
    if (listen_fd_ >= 0) {
      close(listen_fd_);
      listen_fd_ = -1;
      // Removed while the lock is still held, so it can only be our own socket.
      unlinkat(folder_fd_, socket_name_.c_str(), 0);
    }
    // Closing the lock descriptor releases the flock; the socket file was already removed while
    // the lock was held.
    if (lock_fd_ >= 0) close(lock_fd_);
    lock_fd_ = -1;
    if (folder_fd_ >= 0) close(folder_fd_);
    folder_fd_ = -1;
  }

  SecondInstanceCallback callback_;
  App* app_ = nullptr;
  std::string folder_;
  std::string socket_name_;
  int folder_fd_ = -1;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  guint listen_watch_ = 0;
  // Keyed by client descriptor, which finish and drop use to find the entry.
  std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace

std::unique_ptr<Service> make_single_instance_guard(SecondInstanceCallback callback) {
  return std::make_unique<SingleInstanceGuard>(std::move(callback));
}

}  // namespace host::platform
