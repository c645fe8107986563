/*
 * Watches a running game for requests sent under the loading overlay and, when asked at the end,
 * for an overlay or touch blocker still up. The constructor installs two hooks: one passes request
 * envelopes to checkRequest, the other runs the reply parser with m_inReply raised. A request sent
 * from inside the parser is thus judged with the flag set. Findings go out through m_report, and
 * m_where supplies the place in the run.
 */
#include "desktop/PlayChecks.h"

#include "app/SceneMgr.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/RequestEnvelope.h"
#include "platform/app/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"

#include "protocol_block.pb.h"

#include <vector>

namespace desktop {

namespace {

// Starts with the name of the block's own "type" enum, if set, then goes down into the first set
// singular message field and no other. ListFields orders set fields by number, so the lowest one
// wins. A level without a type adds nothing to the path, not even a slash.
std::string selectorPath(const google::protobuf::Message& block)
{
    const google::protobuf::Reflection* reflection = block.GetReflection();
    std::string path;
    const google::protobuf::FieldDescriptor* type = block.GetDescriptor()->FindFieldByName("type");
    if (type && type->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM && reflection->HasField(block, type))
        path = reflection->GetEnum(block, type)->name();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection->ListFields(block, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE || field->is_repeated())
            continue;
        std::string below = selectorPath(reflection->GetMessage(block, field));
        if (!below.empty())
            path += (path.empty() ? "" : "/") + below;
        break;
    }
    return path;
}

}  // namespace

PlayChecks::PlayChecks(Report report, Where where)
    : m_report(std::move(report))
    , m_where(std::move(where))
{
    RequestEnvelope::setSendObserver([this](const google::protobuf::protocol_block& envelope) { checkRequest(envelope); });
    GameNetConnect::sharedGameNetConnect()->setReplyReader([this](const char* data, int length) {
        m_inReply = true;
        GameParseNavigation::shareGameParseNavigation()->ParseRevResult(data, length);
        m_inReply = false;
    });
}

PlayChecks::~PlayChecks()
{
    // Both hooks capture this object, so they have to be released before its members are
    // destroyed.
    RequestEnvelope::setSendObserver(nullptr);
    GameNetConnect::sharedGameNetConnect()->setReplyReader(nullptr);
}

std::string PlayChecks::requestName(const google::protobuf::protocol_block& envelope)
{
    if (envelope.has_mgateway_block())
        return selectorPath(envelope.mgateway_block());
    return selectorPath(envelope.mgame_block());
}

void PlayChecks::checkRequest(const google::protobuf::protocol_block& envelope)
{
    const int outstanding = SceneMgr::shareSceneMgr()->getLoadingCount();
    // Outside a reply a count of 1 is already reported; while a reply is parsed, 1 passes and 2 is
    // reported.
    if (outstanding > (m_inReply ? 1 : 0))
        m_report("request-under-overlay", requestName(envelope) + " sent " + m_where()
                     + " while the loading overlay is up (loading count " + std::to_string(outstanding) + ")");
}

void PlayChecks::checkEnd(const std::string& screen)
{
    plat::Director& director = plat::Director::getInstance();
    if (!director.isFrameLoopRunning())
        return;
    plat::Scene* scene = director.getRunningScene();
    const int outstanding = SceneMgr::shareSceneMgr()->getLoadingCount();
    // Either sign is enough: a view on the scene while the count is 0, or a count above 0 even
    // with no running scene.
    if (outstanding > 0 || (scene && !plat::SceneInspector::findAllOfType(scene, "ConnectingView").empty()))
        m_report("overlay-left-up", "the loading overlay is still up " + m_where() + " (loading count "
                     + std::to_string(outstanding) + ") on " + screen);
    if (scene && !plat::SceneInspector::findAllOfType(scene, "CanNotTouchView").empty())
        m_report("blocker-left-up", "the touch blocker is still up " + m_where() + " on " + screen);
}

}  // namespace desktop
