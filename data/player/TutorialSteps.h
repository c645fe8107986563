#pragma once

// The steps of the first-run tutorial (UserData's NewStep) that the player
// model makes local data for; every step's script is in the tutorial table.
namespace TutorialStep {

constexpr int kFirst = 1;         // where a new player starts
constexpr int kBossFight = 2;     // the scripted tower-boss fight
constexpr int kCampaign = 6;      // the tutorial chapter and its one stage
constexpr int kStageExplore = 8;  // the stage's scripted explorations
constexpr int kFirstDraw = 11;    // the first card draw
constexpr int kArena = 29;        // the arena with its one opponent
constexpr int kArenaFight = 31;   // the scripted arena fight

// SubStep, the explorations of kStageExplore counted from 1.
constexpr int kExploreFindsCard = 2;       // the stage yields a card
constexpr int kExploreEarnsActivity = 3;   // an activity reward

}  // namespace TutorialStep
