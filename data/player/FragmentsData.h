#pragma once

#include "Classes/Proto/MessageForward.h"
#include "data/player/FragmentComposeInfo.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The player's fragments (FragmentInfo by the decimal fragment id) and recipes
// (FragmentComposeInfo by the decimal recipe id), the card count and limit
// that the fragment replies report, and the recipe chosen on the fragment
// screen.
class FragmentsData : public plat::Object {
public:
    static FragmentsData* create();

    virtual plat::Dictionary* getdtFragmentsList() const { return m_dtFragmentsList; }
    virtual void setdtFragmentsList(plat::Dictionary* value) { m_dtFragmentsList = value; }
    virtual plat::Dictionary* getdtFragmentComposesList() const { return m_dtFragmentComposesList; }
    virtual void setdtFragmentComposesList(plat::Dictionary* value) { m_dtFragmentComposesList = value; }
    virtual FragmentComposeInfo* getCurrFragCompInfo() const { return m_CurrFragCompInfo; }
    virtual void setCurrFragCompInfo(FragmentComposeInfo* value) { m_CurrFragCompInfo = value; }

    // Plain members without accessors.
    int cardNowNum = 0;
    int cardMaxNum = 0;

    // Fragment overview and compose: the fragments become a new dictionary;
    // none when the list is empty.
    void replaceFragmentsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_info_block>& blocks);
    // Fragment overview: the recipes (FragmentComposeInfo) become a new
    // dictionary; none when the list is empty.
    void replaceComposes(plat::Array* composes);
    // The same from the reply's recipe blocks.
    void replaceComposesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::fragment_compose_block>& blocks);

protected:
    FragmentsData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_dtFragmentsList;
    plat::RefPtr<plat::Dictionary> m_dtFragmentComposesList;
    plat::RefPtr<FragmentComposeInfo> m_CurrFragCompInfo;
};
