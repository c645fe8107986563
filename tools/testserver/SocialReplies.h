#pragma once

#include "GameContext.h"

namespace google::protobuf {
class exchange_code_block;
class game_friend_block;
class game_mail_block;
class game_talk_block;
}  // namespace google::protobuf

namespace testserver {

// Friends, messages between friends, mail and exchange codes.
//
// A friend request by invite code makes a rival a friend at once (but for
// the rival who refuses requests); another player gets it among their
// waiting requests, and two players who asked each other become friends. A
// player may remove one friend per server day. Taking a mail hands out its
// attachment (a card, an item or currency, fragments or equipment) and
// removes it; taking all takes at most 20 mails. An exchange code's reward
// comes by mail, once per player.
class SocialReplies {
public:
    explicit SocialReplies(GameContext& context)
        : m_context(context)
    {
    }

    Outcome friends(const google::protobuf::game_friend_block& request, google::protobuf::game_friend_block& reply);
    Outcome talk(const google::protobuf::game_talk_block& request, google::protobuf::game_talk_block& reply);
    Outcome mail(const google::protobuf::game_mail_block& request, google::protobuf::game_mail_block& reply);
    Outcome exchangeCode(const google::protobuf::exchange_code_block& request,
                         google::protobuf::exchange_code_block& reply);

    static constexpr int kMailsTakenAtOnce = 20;
    static constexpr int kFragmentLimit = 999;

private:
    GameContext& m_context;
};

}  // namespace testserver
