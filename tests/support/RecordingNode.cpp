/*
 * Writes each lifecycle call as a line in a journal owned by the test, so that the order of events
 * across several nodes can be compared. The journal must outlive the nodes, because the destructor
 * writes to it too.
 */
#include "support/RecordingNode.h"

#include "platform/base/String.h"

RecordingNode* RecordingNode::create(const std::string& label, Journal* journal)
{
    auto* node = new RecordingNode(label, journal);
    return plat::finishCreate(node, node->init());
}

RecordingNode::~RecordingNode()
{
    if (m_journal)
        m_journal->push_back("~" + m_label);
}

void RecordingNode::onEnter()
{
    // Written before the hook runs, so lines caused by the hook's own changes to the tree follow
    // this one.
    m_journal->push_back("enter " + m_label);
    if (onEnterDo)
        onEnterDo(this);
}

void RecordingNode::onEnterTransitionDidFinish()
{
    m_journal->push_back("finish " + m_label);
    if (onFinishDo)
        onFinishDo(this);
}

void RecordingNode::onExit()
{
    m_journal->push_back("exit " + m_label);
    if (onExitDo)
        onExitDo(this);
}

void RecordingNode::update(float) { m_journal->push_back("update " + m_label); }

void RecordingNode::tick(float) { m_journal->push_back("tick " + m_label); }

void RecordingNode::applyAnimationFrame(plat::Object* frame)
{
    // Stored first, because frameText reads m_frame; a frame that is not a string is listed as "".
    m_frame = frame;
    m_framesShown.push_back(frameText());
}

std::string RecordingNode::frameText() const
{
    const auto* text = dynamic_cast<const plat::String*>(m_frame.get());
    return text ? text->getString() : std::string();
}
