// The gw_testserver executable: options, the ports file, scripted faults,
// the state file at exit and a log without passwords.
#include "support/ChildProgram.h"
#include "support/LocalServerRun.h"
#include "support/ScratchFolder.h"
#include "tools/testserver/Profiles.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace pb = google::protobuf;
namespace requests = testing_support::requests;

constexpr const char* kKey = "0f1e2d3c4b5a6978";

// The executable run with some options; its standard output read line by
// line as it comes.
class Executable {
public:
    // Forks and runs the program with its standard output on a pipe. The words are built before
    // the fork, so the child only redirects its streams and executes.
    explicit Executable(const std::vector<std::string>& options)
    {
        int out[2];
        // Both ends close on exec, so the program keeps just the copy that dup2 puts on its
        // standard output, which does not inherit the flag. Once it exits, the reader sees the end
        // of output.
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        std::vector<std::string> words = { GW_TESTSERVER_EXECUTABLE };
        words.insert(words.end(), options.begin(), options.end());
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            // The usage text of refused options is no test output.
            int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            testing_support::execProgram(words);
        }
        ::close(out[1]);
        m_out = out[0];
    }

    ~Executable()
    {
        // Still set when a test left early, for instance at a failed ASSERT: the program is killed
        // and reaped, so it does not outlive its test.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }

    // The next line of output; empty when the output ends or nothing comes
    // for 20 s.
    std::string nextLine()
    {
        // One read can bring several lines or part of one. If it brings a, b and an unfinished c,
        // this call returns a, the next returns b from m_pending without reading, and c waits for
        // its newline.
        for (;;) {
            std::size_t end = m_pending.find('\n');
            if (end != std::string::npos) {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                m_lines.push_back(line);
                return line;
            }
            pollfd waiting { m_out, POLLIN, 0 };
            if (::poll(&waiting, 1, 20000) <= 0)
                return std::string();
            char buffer[1024];
            ssize_t got = ::read(m_out, buffer, sizeof(buffer));
            if (got <= 0)
                return std::string();
            m_pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // Waits for the line that names `request`.
    bool awaitLogOf(const std::string& request)
    {
        for (std::string line = nextLine(); !line.empty(); line = nextLine()) {
            if (line.find(request) != std::string::npos)
                return true;
        }
        return false;
    }

    // Stops it with SIGTERM; its exit status.
    int terminate()
    {
        ::kill(m_pid, SIGTERM);
        return exitStatus();
    }

    // Waits for it to end by itself; its exit status.
    int exitStatus()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // The process is reaped, so the destructor must not signal this number, which the system
        // may give to another one.
        m_pid = -1;
        // What was still in the pipe goes into m_lines, so the log check after terminate sees it
        // too.
        while (!nextLine().empty()) {
        }
        // -1 stands for death by a signal, which no exit status equals.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

TEST(CommandLine, ServesOnTheFreePortsItWritesAndSavesTheStateAtExit)
{
    testing_support::ScratchFolder folder;
    // Port 0 lets the system pick free ports, so runs side by side do not collide; the real ones
    // are read from the ports file.
    Executable server({ "--gateway-port", "0", "--game-port", "0", "--login-port", "0", "--verify-port", "0", "--ports-file",
                        folder.file("ports.json"), "--key", kKey, "--profile", "returning", "--state",
                        folder.file("world.json"), "--fail", "mainui=server" });
    ASSERT_NE(server.nextLine().find("listening on 127.0.0.1"), std::string::npos);

    std::string portsText = folder.read("ports.json");
    ASSERT_FALSE(portsText.empty());
    EXPECT_EQ(std::count(portsText.begin(), portsText.end(), '\n'), 1) << "one JSON line";
    Json::Value ports = testing_support::jsonOf(portsText);
    for (const char* key : { "gateway", "login_url", "verify" })
        EXPECT_GT(ports[key].asInt(), 0) << key;
    ASSERT_EQ(ports["game"].size(), 1u);

    std::optional<pb::protocol_block> login = testing_support::exchangeFrame(
        requests::namedLogin(testserver::profiles::kReturningAccount, testserver::profiles::kReturningPassword),
        ports["gateway"].asInt(), kKey);
    ASSERT_TRUE(login);
    const auto& success = login->mgateway_block().mlogin_block().mlogin_response_success();
    // The gateway's login reply must send the client to the game port of the ports file; its
    // account uid then goes into the game request.
    EXPECT_EQ(success.game_servers().port(), ports["game"][0].asInt());
    std::optional<pb::protocol_block> home = testing_support::exchangeFrame(
        requests::game(pb::game_block::MSG_GAMESERVER_MAINUI, success.account_uid()), ports["game"][0].asInt(), kKey);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->type(), pb::protocol_block::PROTOCOL_TYPE_SERVERERROR) << "the scripted fault";
    ASSERT_TRUE(server.awaitLogOf("mainui"));

    EXPECT_EQ(server.terminate(), 0);
    EXPECT_EQ(testing_support::jsonOf(folder.read("world.json"))["format"].asInt(), 1);
    // Checked after terminate, which has collected the rest of the output.
    for (const std::string& line : server.lines())
        EXPECT_EQ(line.find(testserver::profiles::kReturningPassword), std::string::npos) << line;
}

TEST(CommandLine, RefusesOptionsItDoesNotKnow)
{
    struct Row {
        std::vector<std::string> options;
    };
    // In turn: a port above 65535, an unknown profile, a fault without its kind, a zero limit, an
    // unknown option and an option without its value.
    const std::vector<Row> rows = {
        { { "--gateway-port", "70000" } },
        { { "--profile", "veteran" } },
        { { "--fail", "mainui" } },
        { { "--time-limit", "0" } },
        { { "--colour", "blue" } },
        { { "--key" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.options.front());
        Executable server(row.options);
        EXPECT_EQ(server.exitStatus(), 2);
    }
}

TEST(CommandLine, AStateFileThatDoesNotLoadEndsTheStartWithStatus2AndStaysAsItWas)
{
    // A format of the wrong type, a number no int can hold, and text that is not JSON.
    for (const char* text : { R"({"format":"1"})", R"({"format":1e40})", "{ players: " }) {
        SCOPED_TRACE(text);
        testing_support::ScratchFolder folder;
        const std::string path = folder.write("world.json", text);
        // The time limit ends a server that accepts the file after all, so the wait below does not
        // hang.
        Executable server({ "--gateway-port", "0", "--game-port", "0", "--login-port", "0", "--verify-port", "0",
                            "--key", kKey, "--state", path, "--time-limit", "5" });
        EXPECT_EQ(server.exitStatus(), 2);
        // A server saves its state at exit, so this shows that the refused start did not overwrite
        // the file.
        EXPECT_EQ(folder.read("world.json"), text);
    }
}

}  // namespace
