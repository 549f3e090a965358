/*
 * Answers three mailbox messages: read or claim one mail, claim all, and delete. Each handler
 * builds an Account from the player's stored replies, changes those copies in memory and writes
 * them back with save(), so a request refused before save() leaves the stored state as it was.
 * Mail type 1 means unhandled and 0 handled; that flag is what stops a second payment and what
 * permits deletion. The two claiming handlers add the state reply first and then call report(),
 * which adds items and wallet if something was claimed.
 */
#include "MailRoads.h"

#include "app/utils/PackedCell.h"

#include "RoadMessages.h"
#include "pb/MailProto.pb.h"

#include <algorithm>
#include <optional>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);

/// The account's stored state that a claim changes.
struct Account {
    Account(PlayerRoads& players, long long id)
        : players(players),
          id(id),
          detail(storedReply<korvat::UserDetail>(players, id, RequestID::JoinGame)),
          pack(storedReply<korvat::GetPackResponse>(players, id, RequestID::GetPack)),
          mails(storedReply<korvat::GetMailsResponse>(players, id, RequestID::GetMails_req)) {}

    // Returns a pointer into mails, so a change made through it is what save() writes. It stays
    // valid while no mail is added to or removed from the list. An unknown id gives null.
    korvat::MailProto* mail(long long mailId) {
        for (korvat::MailProto& entry : *mails.mutable_mailproto()) {
            if (entry.id() == mailId) {
                return &entry;
            }
        }
        return nullptr;
    }
    /// Pays the attachments of `entry` and marks it handled. Hero cards (item 1) are not kept by
    /// the local server and are left out.
    void claim(korvat::MailProto& entry) {
        // An entry lacking an id or a number, or with a number of zero or less, is skipped; the
        // others in the same list are still paid.
        for (const td::ItemEntry& award : td::ParseItemList(entry.affix())) {
            if (award.itemId && award.num && *award.itemId != 1 && *award.num > 0) {
                giveAward(detail, pack, push, *award.itemId, *award.num);
            }
        }
        // Marked even when every attachment was skipped, so the mail cannot be claimed again.
        entry.set_type(0);
        paid = true;
    }
    // The mail list is written each time, the wallet and backpack replies only after a claim,
    // since a plain read or a deletion leaves them unchanged.
    bool save() {
        bool ok = players.storeReply(id, RequestID::GetMails_req, mails);
        if (paid) {
            ok = players.storeReply(id, RequestID::JoinGame, detail) &&
                 players.storeReply(id, RequestID::GetPack, pack) && ok;
        }
        return ok;
    }
    void report(GameReply& reply) {
        if (paid) {
            addItems(reply, push);
            addWallet(reply, detail);
        }
    }

    PlayerRoads& players;
    long long id;
    korvat::UserDetail detail;
    korvat::GetPackResponse pack;
    korvat::GetMailsResponse mails;
    // Shared by all claims of one request, so claiming several mails still ends in a single items
    // block.
    korvat::UpdateItemsResponse push;
    bool paid = false;
};

}  // namespace

void InstallMailRoads(LocalServer& server, PlayerRoads& players) {
    server.addGameHandler(
        RequestID::GetReward_req,
        [&players](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::GetRewardRequest asked;
            if (!request.accountId || !parseBody(block, asked)) {
                reply.add(RequestID::GetReward_req, stateReply(kFail));
                return;
            }
            Account account(players, *request.accountId);
            korvat::MailProto* mail = account.mail(asked.id());
            // Request type 1 asks for a claim, any other value for a read. A repeated claim finds
            // mail type 0 and fails; so does reading a mail that still has attachments.
            const bool claim = asked.type() == 1;
            // A read handles a mail without attachments; a claim pays an unhandled one once.
            const bool ok = mail && mail->type() == 1 &&
                            (claim ? !mail->affix().empty() : mail->affix().empty());
            if (!ok) {
                reply.add(RequestID::GetReward_req, stateReply(kFail));
                return;
            }
            if (claim) {
                account.claim(*mail);
            } else {
                mail->set_type(0);
            }
            reply.add(RequestID::GetReward_req, stateReply(account.save() ? kSuccess : kFail));
            account.report(reply);
        });
    server.addGameHandler(
        RequestID::GetAllReward_req,
        [&players](const GameRequest& request, const MessageBlock&, GameReply& reply) {
            if (!request.accountId) {
                reply.add(RequestID::GetAllReward_req, stateReply(kFail));
                return;
            }
            Account account(players, *request.accountId);
            // Mails without attachments are marked handled too, and an empty mailbox is no
            // failure.
            for (korvat::MailProto& mail : *account.mails.mutable_mailproto()) {
                if (mail.type() == 1 && !mail.affix().empty()) {
                    account.claim(mail);
                }
                mail.set_type(0);
            }
            reply.add(RequestID::GetAllReward_req, stateReply(account.save() ? kSuccess : kFail));
            account.report(reply);
        });
    server.addGameHandler(
        RequestID::DeleteMail,
        [&players](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::DeleteMailRequest asked;
            if (!request.accountId || !parseBody(block, asked) || asked.id_size() == 0) {
                reply.add(RequestID::DeleteMail, stateReply(kFail));
                return;
            }
            Account account(players, *request.accountId);
            // All ids are checked before any mail is removed, so one unknown or unhandled mail
            // refuses the whole request. An id listed twice passes both times.
            for (long long mailId : asked.id()) {
                const korvat::MailProto* mail = account.mail(mailId);
                if (!mail || mail->type() != 0) {  // an unhandled mail stays
                    reply.add(RequestID::DeleteMail, stateReply(kFail));
                    return;
                }
            }
            // The remaining mails keep their order: deleting 1 and 3 from 1, 2, 3 leaves 2.
            auto* list = account.mails.mutable_mailproto();
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const korvat::MailProto& mail) {
                                           return std::find(asked.id().begin(), asked.id().end(),
                                                            mail.id()) != asked.id().end();
                                       }),
                        list->end());
            reply.add(RequestID::DeleteMail, stateReply(account.save() ? kSuccess : kFail));
        });
}

}  // namespace localserver
