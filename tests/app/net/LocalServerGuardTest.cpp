// What the local game server refuses and keeps to itself, asked as a web page, a careless
// client or a second server would ask it.
#include "app/utils/constants/ServerEnums.h"

#include "LocalServer.h"
#include "PlayerStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using localserver::LocalServer;

constexpr const char* kPassword = "correct horse";

class LocalServerGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.dataDir = (dataDir.path() / "players").string();
        options.starterPassword = kPassword;
        server = std::make_unique<LocalServer>(options);
        ASSERT_TRUE(server->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    void TearDown() override {
        client.reset();
        server->stop();
    }

    /// A form post as the game's request layer sends it.
    nlohmann::json post(const std::string& path, const std::string& form) {
        auto res = client->Post(path, {{localserver::kClientHeader, "game"}}, form,
                                "application/x-www-form-urlencoded");
        return res && res->status == 200 ? nlohmann::json::parse(res->body, nullptr, false)
                                         : nlohmann::json();
    }

    testsupport::TempDir dataDir;
    LocalServer::Options options;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(LocalServerGuardTest, RefusesWebPagesOversizedBodiesAndOverlongFields) {
    const std::string name19(19, 'n');
    const std::string longPassword(65, 'p');
    const std::string overlongForm(localserver::kMaxFormBytes + 1, 'f');
    const std::string hugeBody(localserver::kMaxRequestBytes + 1, 'b');
    struct Case {
        const char* what;
        std::string path;
        httplib::Headers headers;
        std::string body;
        const char* type;
        int status;
        int state;  ///< the reply's state when the status is 200
    };
    const httplib::Headers ours = {{localserver::kClientHeader, "game"}};
    const httplib::Headers page = {{localserver::kClientHeader, "game"},
                                   {"Origin", "http://example.com"}};
    const char* form = "application/x-www-form-urlencoded";
    const char* text = "text/plain";  // escapes the library's own limit on forms
    const Case cases[] = {
        {"form from a page without our header", "/control", {}, "fault=http:500", form, 403, 0},
        {"page's form with a foreign Origin", "/control", page, "fault=http:500", form, 403, 0},
        {"registration without our header", "/AddUserServlet", {}, "username=a&pwd=b", form, 403,
         0},
        {"login with a foreign Origin", "/UserServlet", page, "username=player&pwd=x", form, 403,
         0},
        {"name longer than the login box", "/AddUserServlet", ours,
         "username=" + name19 + "&pwd=b", form, 200, td::toInt(td::ErrorCode::NICKNAME_LONG)},
        {"overlong password", "/AddUserServlet", ours, "username=a&pwd=" + longPassword, form,
         200, td::toInt(td::ResponseState::Fail)},
        {"servlet body past a form's size", "/IOSServlet", ours,
         "payId=local-1&receipt=" + overlongForm, text, 413, 0},
        {"oversized game post", "/korvat/", {}, hugeBody, text, 413, 0},
        {"oversized servlet post", "/AddUserServlet", ours, hugeBody, text, 413, 0},
        {"oversized post to no path", "/nothing", {}, hugeBody, text, 413, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = client->Post(c.path, c.headers, c.body, c.type);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.status == 200) {
            auto reply = nlohmann::json::parse(res->body, nullptr, false);
            EXPECT_EQ(reply.value("state", 0), c.state);
            EXPECT_FALSE(reply.value("error", "").empty()) << "a refusal says why";
        }
    }
    // Nothing was switched or stored: the control switch is off and no account was added.
    EXPECT_EQ(post("/UserServlet", "username=player&pwd=correct%20horse").value("state", 0),
              td::toInt(td::ResponseState::Success));
    EXPECT_EQ(post("/AddUserServlet", "username=a&pwd=b").value("state", 0),
              td::toInt(td::ResponseState::Success));
    // A two-byte character counts once: eighteen of them fill the box exactly.
    std::string wide;
    for (int i = 0; i < 18; ++i) {
        wide += "%C3%A9";
    }
    EXPECT_EQ(post("/AddUserServlet", "username=" + wide + "&pwd=b").value("state", 0),
              td::toInt(td::ResponseState::Success));
}

TEST_F(LocalServerGuardTest, SecondServerOnABusyPortFails) {
    LocalServer::Options same = options;
    same.dataDir = (dataDir.path() / "second").string();
    same.port = server->port();
    LocalServer second(same);
    EXPECT_FALSE(second.start());
    for (int bad : {-1, 65536}) {
        same.port = bad;
        EXPECT_FALSE(LocalServer(same).start()) << bad;
    }
    // The first one still answers alone.
    EXPECT_EQ(post("/UserServlet", "username=player&pwd=correct%20horse").value("state", 0),
              td::toInt(td::ResponseState::Success));
}

TEST_F(LocalServerGuardTest, AndroidReceiptConfirmsTheOrderGivenOutLast) {
    std::string last;
    for (int i = 0; i < 10; ++i) {
        last = post("/GetPayId", "itemId=2&type=1&platform=&uid=1&serverId=2").value("orderId", "");
    }
    ASSERT_EQ(last, "local-10");
    EXPECT_EQ(post("/GooglePlayServlet", "json=%7B%7D&signature=s").value("state", 0),
              td::toInt(td::ResponseState::Fail));  // not the stand-in receipt of that order
    EXPECT_EQ(post("/GooglePlayServlet", "json=test-store-receipt%3Alocal-9&signature=s")
                  .value("state", 0),
              td::toInt(td::ResponseState::Fail));  // the receipt of another order
    EXPECT_EQ(post("/GooglePlayServlet", "json=test-store-receipt%3Alocal-10&signature=s")
                  .value("state", 0),
              td::toInt(td::ResponseState::Success));
    auto poll = [&](const std::string& id) {
        return post("/GetPayOrderServlet", "id=" + id)["order"].value("success", -1);
    };
    EXPECT_EQ(poll("local-9"), 0);
    EXPECT_EQ(poll("local-10"), 0);
    EXPECT_EQ(poll("local-10"), 1);
}

TEST_F(LocalServerGuardTest, AccountsFileIsTheOwnersAndNamesDoNotLeakThroughTime) {
    struct stat info {};
    ASSERT_EQ(::stat((dataDir.path() / "players" / "players.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The password hash is the whole cost of a login check: an unknown name computes one as a
    // wrong password does, so the time of the answer does not tell which names exist.
    for (const char* form : {"username=player&pwd=wrong", "username=nobody&pwd=wrong"}) {
        const std::uint64_t before = localserver::passwordHashesComputed();
        EXPECT_EQ(post("/UserServlet", form).value("state", 0),
                  td::toInt(td::ErrorCode::U_P_WRONG));
        EXPECT_EQ(localserver::passwordHashesComputed(), before + 1) << form;
    }
}

}  // namespace
