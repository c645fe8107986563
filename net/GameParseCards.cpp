#include "net/GameParseNavigation.h"

#include "platform/base/Log.h"

// Replies of card management: troop, sale, annex, enlarge, troop entry,
// compose and the catalogue.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseGameCardBlock(const google::protobuf::game_card_block&)
{
    plat::log("GameParseNavigation::ParseGameCardBlock: not built yet");
}

void GameParseNavigation::ParseCardTrooopBlock(const google::protobuf::card_troop_block&)
{
    plat::log("GameParseNavigation::ParseCardTrooopBlock: not built yet");
}

void GameParseNavigation::ParseCardTroopSucces(const google::protobuf::card_troop_block::card_troop_success&)
{
    plat::log("GameParseNavigation::ParseCardTroopSucces: not built yet");
}

void GameParseNavigation::ParseCardTroopErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseCardTroopErrorCode: not built yet");
}

void GameParseNavigation::ParseCardSaleBlock(const google::protobuf::card_sale_block&)
{
    plat::log("GameParseNavigation::ParseCardSaleBlock: not built yet");
}

void GameParseNavigation::ParseCardSaleErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseCardSaleErrorCode: not built yet");
}

void GameParseNavigation::ParseCardAnnexBlock(const google::protobuf::card_annex_block&)
{
    plat::log("GameParseNavigation::ParseCardAnnexBlock: not built yet");
}

void GameParseNavigation::ParseCardAnnexBlockErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseCardAnnexBlockErrorCode: not built yet");
}

void GameParseNavigation::ParseCardEnlargeBlock(const google::protobuf::card_enlarge_block&)
{
    plat::log("GameParseNavigation::ParseCardEnlargeBlock: not built yet");
}

void GameParseNavigation::ParseCardEnlargeSuccess(const google::protobuf::card_enlarge_block::card_enlarge_success&)
{
    plat::log("GameParseNavigation::ParseCardEnlargeSuccess: not built yet");
}

void GameParseNavigation::ParseCardEnlargeErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseCardEnlargeErrorCode: not built yet");
}

void GameParseNavigation::ParseCardTroopEnterBlock(const google::protobuf::card_troop_enter_block&)
{
    plat::log("GameParseNavigation::ParseCardTroopEnterBlock: not built yet");
}

void GameParseNavigation::ParseCardTroopEnterSuccess(const google::protobuf::card_troop_enter_block::card_troop_enter_success&)
{
    plat::log("GameParseNavigation::ParseCardTroopEnterSuccess: not built yet");
}

void GameParseNavigation::ParseCardCompseBlock(const google::protobuf::card_compose_block&)
{
    plat::log("GameParseNavigation::ParseCardCompseBlock: not built yet");
}

void GameParseNavigation::ParseCardCompseSuccess(const google::protobuf::card_compose_block::card_compose_success&)
{
    plat::log("GameParseNavigation::ParseCardCompseSuccess: not built yet");
}

void GameParseNavigation::ParseCardCompseErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseCardCompseErrorCode: not built yet");
}

void GameParseNavigation::ParseEnterComposeCardBlock(const google::protobuf::card_compose_block::card_compose_enter&)
{
    plat::log("GameParseNavigation::ParseEnterComposeCardBlock: not built yet");
}

void GameParseNavigation::ParseCardIllustrationBlock(const google::protobuf::card_illustration_block&)
{
    plat::log("GameParseNavigation::ParseCardIllustrationBlock: not built yet");
}
