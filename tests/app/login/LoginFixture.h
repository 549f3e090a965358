// Shared fixture of the login tests: the dialog fixture (fresh director, request layer over a
// fake HTTP client, shipped tables and texts, the forced tutorial over) with a writable folder
// of its own, the start-up settings reset, a fresh publisher key, the update's restart counted
// instead of run, and helpers that answer the fake client's servlet posts and update GETs.
#pragma once

#include "app/AppConfig.h"
#include "app/dialogs/DialogFixture.h"
#include "app/layers/UpdateLayer.h"
#include "app/net/InfoRequestBridge.h"
#include "app/scenes/LoginScene.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"

#include "UpdatePack.h"
#include "UpdateRoads.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace logintest {

inline constexpr const char* kUpdateBase = "http://updates.test/dlr/";

class LoginTest : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        dialogtest::DialogTest::SetUp();
        engine::FileUtils::getInstance().setWritablePath(writable.path().string());
        config::GetSettings() = {};
        config::GetSettings().updateServerUrl = kUpdateBase;
        key = *engine::Signature::newKeyPair();
        config::GetSettings().updatePublisherKeyPem = key.publicPem;
        UpdateLayer::SetRestart([this] { ++restarts; });
        InstallInfoRequestBridge();  // the city list goes through it, as at start-up
    }
    void TearDown() override {
        engine::CredentialStore::set(nullptr);
        UpdateLayer::SetRestart(nullptr);
        config::GetSettings() = {};
        GAME_NEED_UPDATE = false;
        dialogtest::DialogTest::TearDown();
        engine::FileUtils::getInstance().setWritablePath("");
    }

    /// The index of the oldest pending request whose URL ends in `path`, or nothing.
    std::optional<std::size_t> pendingTo(std::string_view path) const {
        for (std::size_t i = 0; i < http->pending.size(); ++i) {
            if (http->pending[i].url.ends_with(path)) {
                return i;
            }
        }
        return std::nullopt;
    }
    /// Answers the oldest post to the servlet `path` with `reply`; false when none is pending.
    bool answerServlet(std::string_view path, const nlohmann::json& reply) {
        const std::optional<std::size_t> index = pendingTo(path);
        if (!index) {
            return false;
        }
        http->reply(*index, 200, reply.dump());
        return true;
    }
    /// Answers every update GET (and those they lead to) from `folder`, as the local server's
    /// update folder does: the file's bytes, or 404.
    void serveUpdates(const std::filesystem::path& folder) {
        for (bool answered = true; answered;) {
            answered = false;
            for (std::size_t i = 0; i < http->pending.size(); ++i) {
                const std::string& url = http->pending[i].url;
                if (!url.starts_with(kUpdateBase)) {
                    continue;
                }
                const std::optional<std::string> file =
                    localserver::ReadUpdateFile(folder, url.substr(std::strlen(kUpdateBase)));
                http->reply(i, file ? 200 : 404, file.value_or(""));
                answered = true;
                break;
            }
        }
    }
    /// Packs `folder` as the update server's with `version`, signed with the fixture's key.
    void pack(const std::filesystem::path& folder, const engine::Value& version) {
        const updatepack::PackResult result =
            updatepack::PackFolder(folder, key.privatePem, version);
        ASSERT_TRUE(result.ok) << result.error;
    }
    std::filesystem::path updateDir() const { return writable.path() / "upd"; }
    /// A phone's secure store in place of the desktop's none, for the password's road.
    void useSecureStore() { engine::CredentialStore::set(&secrets); }

    testsupport::TempDir writable;
    engine::Signature::KeyPair key;
    engine::MemoryCredentialStore secrets;
    int restarts = 0;
};

}  // namespace logintest
