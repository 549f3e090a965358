// What is tested: SIGTERM and SIGINT stop the battle runner and the local server promptly and
// cleanly, as programs: a runner in the middle of a long battle reports it unfinished and
// exits with 128 + the signal; the local server exits 0, and its stored accounts are intact
// when it starts again on the same folder.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

/// A program started with its standard output on a pipe.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_out = out[0];
    }
    ~Program() {
        if (m_pid > 0 && !m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) {
            close(m_out);
        }
    }
    bool started() const { return m_pid > 0; }

    /// Reads its output until it holds `text`; false when the program ends first or `seconds`
    /// pass.
    bool waitForOutput(const std::string& text, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (m_output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !readSome()) {
                return false;
            }
        }
        return true;
    }
    void signal(int number) const { kill(m_pid, number); }
    /// Its exit status once it ends within `seconds`; nothing otherwise.
    std::optional<int> waitForExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
                while (readSome()) {
                }
                return m_status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    const std::string& output() const { return m_output; }

private:
    /// One read of what is there (waiting at most 50 ms); false at the end of the output.
    bool readSome() {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(m_out, &ready);
        timeval wait{0, 50000};
        if (select(m_out + 1, &ready, nullptr, nullptr, &wait) <= 0) {
            return true;
        }
        char buffer[4096];
        const ssize_t got = read(m_out, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        m_output.append(buffer, std::size_t(got));
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
    std::optional<int> m_status;
};

TEST(SignalStopTest, TheRunnerStopsInTheMiddleOfABattle) {
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        // A small frame time makes the battle last many seconds of wall time.
        Program runner({TD_RUNNER_PROGRAM, "1000", "--policy", "idle", "--fps", "2000"});
        ASSERT_TRUE(runner.started());
        ASSERT_TRUE(runner.waitForOutput("opens", 30)) << runner.output();
        runner.signal(number);
        const std::optional<int> status = runner.waitForExit(10);
        ASSERT_TRUE(status) << "the runner did not stop";
        EXPECT_EQ(*status, 128 + number);
        EXPECT_NE(runner.output().find("result unfinished (stopped by signal " +
                                       std::to_string(number) + ")"),
                  std::string::npos)
            << runner.output();
    }
}

TEST(SignalStopTest, TheLocalServerStopsAndKeepsItsAccounts) {
    testsupport::TempDir folder;
    const std::string data = (folder.path() / "players").string();
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        Program server({TD_SERVER_PROGRAM, "--data", data, "--starter-password", "pw"});
        ASSERT_TRUE(server.started());
        ASSERT_TRUE(server.waitForOutput("listening on", 10)) << server.output();
        server.signal(number);
        const std::optional<int> status = server.waitForExit(10);
        ASSERT_TRUE(status) << "the local server did not stop";
        EXPECT_EQ(*status, 0);
        // The starter account is made once: the second start finds it stored.
        EXPECT_EQ(server.output().find("starter account") != std::string::npos, number == SIGTERM)
            << server.output();
    }
}

}  // namespace
