/*
 * Builds one outgoing message per request and sends it. A factory sets the envelope's type and its
 * inner block's type, the caller fills in the rest through the accessors, and send encodes the
 * result and passes the frame to the shared transport. The observer is a single slot shared by all
 * requests, so setting one replaces the last.
 */
#include "net/RequestEnvelope.h"

#include "BuildConfig.h"
#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Log.h"

using google::protobuf::protocol_block;

namespace {

RequestEnvelope::SendObserver& sendObserver()
{
    // Constructed on first use, so an observer can be set even during static initialization.
    static RequestEnvelope::SendObserver observer;
    return observer;
}

}  // namespace

void RequestEnvelope::setSendObserver(SendObserver observer)
{
    sendObserver() = std::move(observer);
}

RequestEnvelope::RequestEnvelope()
{
    m_envelope.set_game_version(BuildConfig::kGameVersion);
}

RequestEnvelope RequestEnvelope::game(google::protobuf::game_block::Type type)
{
    RequestEnvelope request = gameWithoutAccount(type);
    // The user ID is read when the request is built, not when it is sent.
    request.game().set_account_uid(UserData::sharedUserData()->getUserID());
    return request;
}

RequestEnvelope RequestEnvelope::gameWithoutAccount(google::protobuf::game_block::Type type)
{
    RequestEnvelope request;
    request.m_envelope.set_type(protocol_block::PROTOCOL_TYPE_GAMESERVER);
    request.game().set_type(type);
    return request;
}

RequestEnvelope RequestEnvelope::gateway(google::protobuf::gateway_block::Type type)
{
    RequestEnvelope request;
    request.m_envelope.set_type(protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    request.gateway().set_type(type);
    return request;
}

void RequestEnvelope::send(Loading loading)
{
    // Called before framing, so the observer also sees requests that fail to encode.
    if (const SendObserver& observer = sendObserver())
        observer(m_envelope);
    if (loading == Loading::Shown)
        SceneMgr::shareSceneMgr()->showLoading();
    std::string frame = LoadingService::encodePackData(m_envelope);
    if (frame.empty()) {
        plat::log("LoadingService: the request could not be framed");
        return;
    }
    GameNetConnect* transport = GameNetConnect::sharedGameNetConnect();
    // Must come before the send, which takes no server argument.
    if (m_envelope.type() == protocol_block::PROTOCOL_TYPE_GATEWAYSERVER)
        transport->resetServer();
    transport->AsyncSendData(frame);
}
