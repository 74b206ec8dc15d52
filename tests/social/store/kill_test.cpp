// A writer killed mid-batch leaves the file whole: a child process stores batches through the
// store, each in its one transaction, and reports on a pipe when it starts one and when it has
// committed it; it is killed with SIGKILL while a batch is being written. The reopened file
// holds every reported batch complete, no part of any batch, and passes the integrity check.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "store_fixture.h"

using namespace Game::Hall;

namespace {

constexpr std::int64_t kUser = 4242;
constexpr int kRowsPerBatch = 3000;

// The child: batch after batch, "b<n>" before writing it and "c<n>" after its commit.
[[noreturn]] void Writer(const std::string& folder, int firstBatch, int out) {
  DbHelper::dataFolder = folder;
  auto db = DbHelper::OpenDatabase("chatDb");
  for (int b = firstBatch;; ++b) {
    std::vector<std::shared_ptr<PriChatMsg>> batch;
    batch.reserve(kRowsPerBatch);
    for (int i = 0; i < kRowsPerBatch; ++i) {
      auto m = std::make_shared<PriChatMsg>(db.get(), kUser);
      m->M_fromId = kUser;
      m->M_toId = b;
      m->M_msgCont = "batch " + std::to_string(b) + " row " + std::to_string(i) + " '; --";
      batch.push_back(std::move(m));
    }
    const std::string begin = "b" + std::to_string(b) + "\n";
    if (write(out, begin.data(), begin.size()) < 0) _exit(2);
    try {
      DbHelper::InsertList(batch);
    } catch (...) {
      _exit(3);
    }
    const std::string done = "c" + std::to_string(b) + "\n";
    if (write(out, done.data(), done.size()) < 0) _exit(2);
  }
}

// Reads the child's reports until it has begun batch `killAt`, waits `delay`, kills it.
// Returns the committed batches it reported.
std::set<int> RunAndKill(const std::string& folder, int firstBatch, int killAt, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Writer(folder, firstBatch, fds[1]);
  }
  close(fds[1]);
  std::set<int> committed;
  std::string pending;
  bool begun = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!begun && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      const int b = std::stoi(line.substr(1));
      if (line[0] == 'c') committed.insert(b);
      if (line[0] == 'b' && b == killAt) begun = true;
    }
  }
  EXPECT_TRUE(begun) << "the writer never reached batch " << killAt;
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
  // Reports written before the kill and not read yet.
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) pending.append(buf, static_cast<size_t>(n));
  size_t nl;
  while ((nl = pending.find('\n')) != std::string::npos) {
    const std::string line = pending.substr(0, nl);
    pending.erase(0, nl + 1);
    if (line[0] == 'c') committed.insert(std::stoi(line.substr(1)));
  }
  close(fds[0]);
  return committed;
}

using KillTest = storetest::StoreTest;

}  // namespace

TEST_F(KillTest, AWriterKilledMidBatchLeavesEveryReportedBatchWholeAndNoPartOfAnother) {
  db.reset();
  std::set<int> reported;
  int next = 1;
  // Several kills at different points of a batch, each writer going on from the last.
  for (int delayUs : {0, 1500, 4000, 9000, 20000}) {
    SCOPED_TRACE(delayUs);
    const std::set<int> committed = RunAndKill(dir.str(), next, next + 2, std::chrono::microseconds(delayUs));
    reported.insert(committed.begin(), committed.end());

    Raw raw(File());
    EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    std::map<int, int> rows;
    for (auto& r : raw.Rows("SELECT M_toId, count(*) FROM PriChatMsg_4242 GROUP BY M_toId"))
      rows[std::stoi(r[0])] = std::stoi(r[1]);
    for (int b : reported) EXPECT_EQ(rows[b], kRowsPerBatch) << "reported batch " << b;
    for (auto& [b, n] : rows) EXPECT_EQ(n, kRowsPerBatch) << "batch " << b << " is partial";
    next = rows.empty() ? next : rows.rbegin()->first + 1;
    next = std::max(next, *reported.rbegin() + 1);
  }
  // Through the store again: every key once, the file opens and takes a new batch.
  Open();
  const auto all = DbHelper::Query<PriChatMsg>(*db, kUser, 0, 0, false, {});
  std::set<std::int64_t> keys;
  for (auto& m : all) keys.insert(m->M_msgId);
  EXPECT_EQ(keys.size(), all.size());
  std::vector<std::shared_ptr<PriChatMsg>> more{std::make_shared<PriChatMsg>(db.get(), kUser)};
  EXPECT_NO_THROW(DbHelper::InsertList(more));
  EXPECT_GT(more[0]->M_msgId, *keys.rbegin());
}
