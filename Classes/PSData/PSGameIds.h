// The game's ids as the tables and runtime lists use them. Types are indexes of the runtime records and
// one less than the id of the table row they are bound to; the other enumerations index the list fields
// of table rows. The game's data fixes every value.
#pragma once

// Tools, bound to item table rows 1 to 17.
enum EGameItemType : int {
    kItemWaterSprayer = 0,       // water sprayer
    kItemWaterSucker = 1,        // water sucker
    kItemCoatingLotion = 2,      // lotion against coating
    kItemSprayPot = 3,           // spray pot
    kItemUniversalSuckerOut = 4, // universal sucker, outer tray
    kItemLotion = 5,             // lotion
    kItemMistSpray = 6,          // mist spray
    kItemSyringe = 7,            // syringe
    kItemUlcerMedicine = 8,      // ulcer medicine
    kItemDropper = 9,            // dropper
    kItemOintmentOut = 10,       // ointment, outer tray
    kItemLaser = 11,             // laser
    kItemOintmentIn = 12,        // ointment, inner tray
    kItemDisinfectantSpray = 13, // disinfectant spray
    kItemUniversalSuckerIn = 14, // universal sucker, inner tray
    kItemEndoscope = 15,         // first endoscope
    kItemEndoscopeAlt = 16,      // second endoscope
};
inline constexpr int kGameItemTypeCount = 17;

// Ailments, bound to monster table rows 1 to 32.
enum EGameMonsterType : int {
    kMonsterBadBreath = 0,    // bad breath
    kMonsterCoating = 1,      // coating on the tongue
    kMonsterBlister1 = 2,     // blisters
    kMonsterBlister2 = 3,     //
    kMonsterCrack1 = 4,       // cracks
    kMonsterCrack2 = 5,       //
    kMonsterCrack3 = 6,       //
    kMonsterCrack4 = 7,       //
    kMonsterCrack5 = 8,       //
    kMonsterResidueOut1 = 9,  // food residue on the tongue
    kMonsterResidueOut2 = 10, //
    kMonsterResidueOut3 = 11, //
    kMonsterWater = 12,       // water
    kMonsterWhitePatch1 = 13, // white patches
    kMonsterWhitePatch2 = 14, //
    kMonsterWoundOut1 = 15,   // wounds on the tongue
    kMonsterWoundOut2 = 16,   //
    kMonsterUlcer1 = 17,      // ulcers
    kMonsterUlcer2 = 18,      //
    kMonsterCystOut1 = 19,    // cysts on the tongue
    kMonsterCystOut2 = 20,    //
    kMonsterResidueIn1 = 21,  // food residue in the throat
    kMonsterResidueIn2 = 22,  //
    kMonsterResidueIn3 = 23,  //
    kMonsterCystIn1 = 24,     // cysts in the throat
    kMonsterCystIn2 = 25,     //
    kMonsterWoundIn1 = 26,    // wounds in the throat
    kMonsterWoundIn2 = 27,    //
    kMonsterBacteria1 = 28,   // bacteria
    kMonsterBacteria2 = 29,   //
    kMonsterBacteria3 = 30,   //
    kMonsterTongueUp = 31,    // the raised tongue, treated like an ailment
};
inline constexpr int kGameMonsterTypeCount = 32;

// Patients, bound to role table rows 1 to 6.
enum EGameRoleType : int {
    kRolePatient0 = 0, // first patient of the carousel
    kRolePatient1 = 1, //
    kRolePatient2 = 2, //
    kRolePatient3 = 3, //
    kRolePatient4 = 4, //
    kRolePatient5 = 5, // last patient of the carousel
};
inline constexpr int kGameRoleTypeCount = 6;

// Particle effects: row id minus one. The particle table names them; the code passes numbers.
enum EParticleType : int {};

// Slots of an item row's "SoundID" list.
enum EItemSoundType : int {
    kItemSoundTouch = 0,   // the tool is picked up
    kItemSoundPlay = 1,    // the tool works
    kItemSoundTrigger = 2, // the tool hits an ailment
};

// Slots of an item row's "AniID" list.
enum EItemAniType : int {
    kItemAniTouch = 0,   // the tool is picked up
    kItemAniPlay = 1,    // the tool works
    kItemAniTrigger = 2, // the tool hits an ailment
    kItemAniRelease = 3, // the tool is let go
};

// Indexes of a monster row's "HitProcessParm" list.
enum EGameProcessParmIndex : int {
    kParmTriggerNum = 0,    // counted hits needed to cure the ailment
    kParmHitTiming = 1,     // 0: a hit counts at its start, 1: at the end of the hit animation
    kParmLinkedMonster = 2, // table id of the ailment revealed when this one is gone
};

// Slots of a role row's "Ani" list: the patient's expressions.
enum ERoleExpression : int {
    kExpressionNormal = 0,   // at rest
    kExpressionCloseEye = 1, // the blink
    kExpressionReact1 = 2,   // first reaction to a tool
    kExpressionReact2 = 3,   // second reaction to a tool
    kExpressionPhoto1 = 4,   // photo poses
    kExpressionPhoto2 = 5,   //
    kExpressionPhoto3 = 6,   //
};
inline constexpr int kRoleExpressionCount = 7;

// States of the item machine.
enum EGameItemFsmStateId : int {
    kItemStateControl = 0,    // no tool at work; a held tool follows the finger
    kItemStateOperation = 1,  // the tool is parked on its ailment, waiting for a tap or a shake
    kItemStateTrigger = 2,    // the tool works on its ailment
    kItemStateDragTarget = 3, // the tool carries its ailment
    kItemStateUnused = 4,     // exists, never entered
};

// Item machine events; the same values in an item row's "HandleEvents" list act as behaviour flags.
enum EGameItemFsmEventId : int {
    kItemEventTouchBegin = 0,                // a touch begins on the tool
    kItemEventTouchMove = 1,                 // the touch moves
    kItemEventTouchEnd = 2,                  // the touch ends
    kItemEventTurnControl = 3,               // back to control
    kItemEventTurnOperation = 4,             // flag: the tool parks on the ailment
    kItemEventTurnTrigger = 5,               // flag: the tool works on contact
    kItemEventTurnDragTarget = 6,            // flag: the tool carries the ailment
    kItemEventHitTargetComplete = 7,         // a hit has completed
    kItemEventHitCompleteToControlBegin = 8, // flag: after a hit the tool goes back to the tray
    kItemEventHitCompleteToControlMove = 9,  // flag: after a hit the tool stays in the hand
    kItemEventHitCompleteToOperation = 10,   // flag: after a hit the tool parks again
    kItemEventRefreshAniBone = 11,           // flag: the tool shows the ailment's picture
    kItemEventPlateIn = 12,                  // plate in (no effect)
    kItemEventPlateOut = 13,                 // flag: the ailment shows again when the tool lets go
    kItemEventTakeInPlate = 14,              // flag: the trigger animation is not restarted
    kItemEventTakeAway = 15,                 // flag: releasing carries the ailment off
    kItemEventShakeDevice = 16,              // flag: a shake triggers the parked tool
    kItemEventKeepHomeImage = 17,            // flag: a copy of the tool stays in the tray
    kItemEventMenuItemUseComplete = 18,      // an ailment has been cured
};

// Monster machine events; 6 to 8 in a monster row's "HandleEvents" list act as behaviour flags.
enum EGameMonsterFsmEventId : int {
    kMonsterEventTurnReady = 0,     // to ready
    kMonsterEventTurnIdle = 1,      // to idle
    kMonsterEventTurnAction = 2,    // to action
    kMonsterEventTurnHit = 3,       // to hit
    kMonsterEventTurnGone = 4,      // to gone
    kMonsterEventHitEnd = 5,        // a hit has ended
    kMonsterEventAppear = 6,        // the ailment shows up; flag: it starts hidden
    kMonsterFlagNoTriggerCount = 7, // flag: hits are not counted
    kMonsterFlagContinuousHit = 8,  // flag: a held hit pauses and resumes
};

// States of the game flow machine.
enum EGameFsmStateId : int {
    kGameStateReset = 0,          // new level: everything reset
    kGameStateOuterMenuReady = 1, // mouth dark, waiting for the light
    kGameStateOuterMenu1 = 2,     // outer tool page 1
    kGameStateOuterMenu2 = 3,     // outer tool page 2
    kGameStateOuterMenu3 = 4,     // outer tool page 3
    kGameStateInnerMenuReady = 5, // endoscope stage
    kGameStateInnerMenu = 6,      // inner tools under the magnifier
    kGameStateDrawMenu = 7,       // after the level: photo and tongue choice
    kGameStateDrawSth = 8,        // drawing on the tongue
};

// Events of the game flow machine; ids 0 to 3 are not used.
enum EGameFsmEventId : int {
    kGameEventLightBtnClick = 4,           // the light is switched on
    kGameEventFreeEndoscopeTouchBegin = 5, // first endoscope: touch began
    kGameEventFreeEndoscopeTouchMove = 6,  // moved
    kGameEventFreeEndoscopeTouchEnd = 7,   // ended or cancelled
    kGameEventPayEndoscopeTouchBegin = 8,  // second endoscope: touch began
    kGameEventPayEndoscopeTouchMove = 9,   // moved
    kGameEventPayEndoscopeTouchEnd = 10,   // ended or cancelled
    kGameEventEndoscopeArrive = 11,        // an endoscope reached its target
    kGameEventArrowLeftClick = 12,         // left arrow
    kGameEventArrowRightClick = 13,        // right arrow
    kGameEventDrawMenuBtnClick = 14,       // drawing menu button
    kGameEventDrawSthBackClick = 15,       // back from drawing
    kGameEventDrawSthTouchDraw = 16,       // a stroke on the drawing panel
    kGameEventGlassTouchBegin = 17,        // magnifier: touch began
    kGameEventGlassTouchMove = 18,         // moved
    kGameEventGlassTouchEnd = 19,          // ended or cancelled
    kGameEventGameReplay = 20,             // replay the same patient
};
