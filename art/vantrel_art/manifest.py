"""What every generated file and frame shows or sounds like; the build writes art/MANIFEST.md from it
and refuses to finish while a generated file or frame has no description here."""

FILES = {
    "logo.jpg": "The logo (480 × 360, JPEG): the rainbow title \"Vantrel\" under the tooth mascot saying \"aah\", on sky blue that fades to the plain edge colour of the loading background, so it sits on that background without a visible rectangle. Shown centred on the first frame and as \"Image_loading\" on the loading screen.",
    "ui/bg640x1136/loading/loading_view.png": "Loading background (\"loading/loading_view.png\", 640 × 1136) for \"ImageView_bg\": sky with clouds and bubbles, rolling green hills; the middle is the logo's edge colour.",
    "ui/loading/loading.png": "The word \"Loading\" (\"loading/loading.png\", 300 × 90) for \"Image_words\", white with a blue outline.",
    "ui/loading/dot.png": "One loading dot (\"loading/dot.png\", 28 × 28), yellow, for \"Image_dot1\" to \"Image_dot3\" (placed after the word).",
    "ui/bg640x1136/home/home_bg.jpg": "Home page background (\"home/home_bg.jpg\", 640 × 1136): sunburst sky, clouds, bubbles, hills with flowers, a giant toothbrush and a tube of toothpaste.",
    "ui/bg640x1136/select/select_bg.jpg": "Patient selection background (\"select/select_bg.jpg\", 640 × 1136): a lilac striped waiting room with a round window, two pictures on the wall, a wooden floor and a round rug.",
    "ui/bg640x1136/game/game_bg.jpg": "Treatment room background (\"game/game_bg.jpg\", 640 × 1136): tiled mint wall with a soft sunburst, pink curtains at both sides, a purple pelmet, wooden floor.",
    "ui/bg640x1136/game/dark_mask.png": "Darkening for the inside of the mouth (\"game/dark_mask.png\", 640 × 1136): deep navy at about 75 % opacity, darker towards the edges; for \"Image_bg_mask\" of the game menu, clipped open inside the magnifier.",
    "ui/pen/brush.png": "The paint brush's stamp (\"ui/pen/brush.png\", 80 × 80): a mid-grey disc (0.66) with a soft rim, tinted by the board's paint colour: strokes come out a deeper shade of it.",
    "ui/pen/clean_brush.png": "The eraser's stamp (\"ui/pen/clean_brush.png\", 48 × 48): a solid white disc.",
    "ui/snapshot/logo.png": "Watermark for saved photos (\"snapshot/logo.png\", 220 × 150): the mascot and the title on a soft white badge.",
    "sound/android/bg.mp3": "Background tune, 33 s, written to loop (the last notes ring over into the start): bouncy marimba chords, bell melody, plucked bass, soft kick and shaker (C–Am–F–G, 116 BPM). MP3 64 kbit/s mono.",
}

SOUNDS = {
    "brush.ogg": "1 brush: a soft bristly swish that swells and fades (0.55 s).",
    "button.ogg": "2 button: a bright rising bloop (0.14 s).",
    "camera.ogg": "3 camera: shutter click, short whirr, second click (0.32 s).",
    "catch.ogg": "4 catch: a quick upward snap and a pluck (0.25 s).",
    "click.ogg": "5 click: a wooden tick (0.1 s).",
    "cut.ogg": "6 cut: snip-snip of little scissors (0.3 s).",
    "drop.ogg": "7 drop: a water drop, plip (0.25 s).",
    "guide1.ogg": "8 guide1: a friendly two-note hint chime (0.75 s).",
    "guide2.ogg": "9 guide2: a three-note \"look here\" arpeggio (0.9 s).",
    "injection.ogg": "10 injection: a gentle falling hiss with a tiny squeak (0.6 s).",
    "item_complete.ogg": "11 item_complete: a rising run of bells with glitter, the cure sparkle (0.95 s).",
    "knife.ogg": "12 knife: a bright metallic shing (0.5 s).",
    "laser.ogg": "13 laser: a friendly wobbling pew (0.45 s).",
    "machine.ogg": "14 machine: the lamp's click, a rising hum and a shine (0.8 s).",
    "menu_complete.ogg": "15 menu_complete: a marimba success jingle C–E–G–C (1.05 s).",
    "pull.ogg": "16 pull: a stretchy rising boing (0.42 s).",
    "round.ogg": "17 round: a swirling whirl up and down (0.6 s).",
    "select_role.ogg": "18 select_role: a bouncy hooray fanfare with sparkles (1.25 s).",
    "shower1.ogg": "19 shower1: a long spray of water (1.0 s).",
    "shower2.ogg": "20 shower2: three short squirts (0.8 s).",
    "unguent.ogg": "21 unguent: a squishy squeeze of ointment (0.5 s).",
    "wash1.ogg": "22 wash1: bubbly washing, bubble pops over soft water (1.0 s).",
    "wash2.ogg": "23 wash2: a swishing rinse with a few bubbles (0.7 s).",
    "item-huasa-begin.ogg": "24 item-huasa-begin: a tool picked up, whoosh up and a pop (0.32 s).",
    "effect-toushijing-move.ogg": "25 effect-toushijing-move: the magnifier glides, a soft airy woo (0.42 s).",
    "item-huasa-end.ogg": "26 item-huasa-end: a tool put back, whoosh down and a landing tap (0.34 s).",
    "effect-yaopian.ogg": "27 effect-yaopian: a tablet, two tiny clinks (0.4 s).",
}

SHEETS = {
    "ani/GameAnimation/GameAnimation0.plist": "Tongue, throat and small effects of play.",
    "ani/ItemAnimation/ItemAnimation0.plist": "The tools.",
    "ani/MonsterAnimation/MonsterAnimation0.plist": "Germs, bad breath, coating, saliva, blisters, food bits.",
    "ani/MonsterAnimation/MonsterAnimation1.plist": "Cracks, white patches, wounds, ulcers, cysts.",
    "ui/ad.plist": "Extras the menu frame hides for now (\"Button_more\", \"Image_gift\").",
    "ui/role.plist": "The six patients' portraits (336 × 420 each).",
    "ui/ui_sheet_1.plist": "Home page, message box and the shared home button.",
    "ui/ui_sheet_2.plist": "Patient selection.",
    "ui/ui_sheet_3.plist": "Menu frame buttons (96 × 96).",
    "ui/ui_sheet_4.plist": "Game menu: tray, tip bubble and the tools' tips, completion badge, page arrows, lamp, drawing and camera buttons.",
    "ui/ui_sheet_5.plist": "Level complete overlay.",
    "ui/ui_sheet_6.plist": "Drawing menu and snapshot overlay.",
}

FRAMES = {
    # GameAnimation0
    "game_tongue_down.png": "the lower tongue stuck out, seen from above (\"Image_tongue_down\")",
    "game_tongue_up.png": "the lifted tongue's underside with soft veins (\"Image_tongue_up\")",
    "game_hole_bg.png": "inside the mouth: dark throat with the uvula (\"Image_hole_bg\")",
    "fx_sparkle.png": "yellow four-point twinkle",
    "home_twinkle.png": "the same twinkle, in the home page's sheet for the start glow and the title",
    "fx_star.png": "glossy yellow star",
    "fx_heart.png": "pink heart",
    "fx_bubble.png": "soap bubble",
    "fx_drop.png": "blue water drop",
    "fx_glow.png": "soft golden glow",
    "fx_puff.png": "little white cloud puff",
    "figure_eye_white.png": "patient figure: an eye white (both eyes use it; bone \"eyeLeft\"/\"eyeRight\" carry the pupils)",
    "figure_pupil.png": "patient figure: a pupil with its glints, small enough to look 10 points to a side and 3 up or down and stay on the white",
    "figure_eye_closed.png": "patient figure: a closed, happy eye (blink)",
    "figure_mouth_open.png": "patient figure: the mouth wide open with the tongue (\"aah\")",
    "figure_mouth_smile.png": "patient figure: the closed smiling mouth",
    # ItemAnimation0
    "item_water_sprayer.png": "tool 0, water sprayer (\"Image_penshuiqi\"): blue water gun with a drop at the nozzle",
    "item_water_sucker.png": "tool 1, water sucker (\"Image_xishuiqi\"): bent mint suction tube",
    "item_coating_lotion.png": "tool 2, coating lotion (\"Image_baitaiyaoshui\"): purple bottle with a drop label",
    "item_spray_pot.png": "tool 3, spray pot (\"Image_penhu\"): orange pump spray with a star label",
    "item_universal_sucker.png": "tools 4 and 14, universal sucker (\"Image_wannengxi\"): red squeeze bulb",
    "item_lotion.png": "tool 5, lotion (\"Image_yaoshui\"): green bottle with a cross label",
    "item_mist_spray.png": "tool 6, mist spray (\"Image_penwu\"): sky-blue atomiser puffing mist",
    "item_syringe.png": "tool 7, syringe (\"Image_zhentong\"): clear barrel with green medicine",
    "item_ulcer_medicine.png": "tool 8, ulcer medicine (\"Image_kuiyang\"): pink pot of cream",
    "item_dropper.png": "tool 9, dropper (\"Image_diguan\"): pink bulb pipette with orange drops",
    "item_ointment.png": "tools 10 and 12, ointment (\"Image_yaogao\"): white tube with an orange star label",
    "item_laser.png": "tool 11, laser (\"Image_jiguang\"): purple pen with a glowing red tip",
    "item_disinfectant_spray.png": "tool 13, disinfectant spray (\"Image_shajunpenhu\"): teal pump spray with a cross",
    "item_endoscope_free.png": "tool 15, endoscope (\"Image_neikuijing_free\"): camera head on a curly green cable",
    "item_endoscope_pay.png": "tool 16, second endoscope (\"Image_neikuijing_pay\"): the same in pink",
    "item_magnifier.png": "magnifier (\"Image_toushijing\"): a golden rim around clear glass, centred on the picture, a short handle at the lower right",
    # MonsterAnimation0
    "monster_bacteria1.png": "ailment 28 (\"Image_xijun1\"): green bumpy germ with a cheeky grin",
    "monster_bacteria2.png": "ailment 29 (\"Image_xijun2\"): one-eyed purple germ with wiggly legs",
    "monster_bacteria3.png": "ailment 30 (\"Image_xijun3\"): winking orange germ with little horns",
    "monster_bad_breath.png": "ailment 0 (\"Image_kouqi\"): green smelly cloud wrinkling its nose",
    "monster_coating.png": "ailment 1 (\"Image_shetai\"): furry whitish-yellow coating",
    "monster_water.png": "ailment 12 (\"Image_shui\"): shiny pool of saliva",
    "monster_blister1.png": "ailment 2 (\"Image_pao1\"): pearly blister",
    "monster_blister2.png": "ailment 3 (\"Image_pao2\"): smaller blister with a tiny twin",
    "monster_residue1.png": "ailments 9 and 21 (\"Image_canzha1\"): a bit of broccoli",
    "monster_residue2.png": "ailments 10 and 22 (\"Image_canzha2\"): a cracker crumb",
    "monster_residue3.png": "ailments 11 and 23 (\"Image_canzha3\"): a curl of noodle",
    # MonsterAnimation1
    "monster_crack1.png": "ailment 4 (\"Image_liewen1\"): zig-zag crack",
    "monster_crack2.png": "ailment 5 (\"Image_liewen2\"): crack with a branch",
    "monster_crack3.png": "ailment 6 (\"Image_liewen3\"): tilted crack",
    "monster_crack4.png": "ailment 7 (\"Image_liewen4\"): steep crack with a branch",
    "monster_crack5.png": "ailment 8 (\"Image_liewen5\"): short steep crack",
    "monster_white_patch1.png": "ailment 13 (\"Image_baiban1\"): soft white patch",
    "monster_white_patch2.png": "ailment 14 (\"Image_baiban2\"): second white patch",
    "monster_wound1.png": "ailments 15 and 26 (\"Image_shangkou1\"): small cut on a pink swelling",
    "monster_wound2.png": "ailments 16 and 27 (\"Image_shangkou2\"): the cut at another angle",
    "monster_ulcer1.png": "ailment 17 (\"Image_kuiyang1\"): creamy ulcer in a red ring",
    "monster_ulcer2.png": "ailment 18 (\"Image_kuiyang2\"): smaller ulcer",
    "monster_cyst1.png": "ailments 19 and 24 (\"Image_nangzhong1\"): glossy pink bump",
    "monster_cyst2.png": "ailments 20 and 25 (\"Image_nangzhong2\"): smaller bump",
    # ad
    "ad_btn_more.png": "pink round button with three dots (\"Button_more\")",
    "ad_gift.png": "red gift box with a yellow bow (\"Image_gift\")",
    # ui_sheet_1
    "home_title.png": "home title (600 × 330): the tooth mascot over the rainbow \"Vantrel\"",
    "home_title_word.png": "the rainbow \"Vantrel\" alone (560 × 190), for an animated title",
    "home_mascot.png": "the tooth mascot alone (170 × 180), for an animated title",
    "home_btn_start_shine.png": "a soft golden ring of light to pulse around \"Button_start\" (260 × 260)",
    "home_btn_start.png": "\"Button_start\": big green play disc in a yellow ring (230 × 230)",
    "home_btn_share.png": "\"Button_share\": sky-blue round button with the share mark",
    "home_btn_rate.png": "\"Button_rate\": orange round button with a star",
    "home_btn_music_on.png": "\"Button_music_on\": purple round button with a note",
    "home_btn_music_off.png": "\"Button_music_off\": greyed lilac button with a struck-out note",
    "home_btn_parent.png": "\"Button_parent\" (hidden): teal round button with a lock",
    "btn_home.png": "\"Button_home_page\" of patient selection: orange round button with a house",
    "msg_panel.png": "message box card (\"ImageView_bg\", 540 × 460): cream card in a sky-blue frame, the mascot peeking over the top; text area about 480 × 300 below the mascot",
    "msg_btn_ok.png": "\"Button_ok\": green pill with a tick and \"OK\"",
    "msg_btn_yes.png": "\"Button_yes\": green pill with a tick and \"Yes\"",
    "msg_btn_no.png": "\"Button_no\": red pill with a cross and \"No\"",
    # ui_sheet_2
    "select_title.png": "pink ribbon \"Who needs help?\"",
    "select_arrow_left.png": "\"Image_arrow_left\": orange rounded arrow pointing left",
    "select_arrow_right.png": "\"Image_arrow_right\": orange rounded arrow pointing right",
    "select_mask.png": "\"Image_mask\": soft golden halo with rays behind the centre patient (440 × 440)",
    "select_btn_choose.png": "green pill \"Choose\" with a tick (optional; the centre patient is tapped)",
    # ui_sheet_3
    "menu_btn_menu.png": "\"Button_menu\": orange, three bars",
    "menu_btn_close.png": "\"Button_close\": red, a cross",
    "menu_btn_home.png": "\"Button_home\": sky blue, a house",
    "menu_btn_sound_on.png": "\"Button_sound_on\": purple, a note",
    "menu_btn_sound_off.png": "\"Button_sound_off\": greyed lilac, a struck-out note",
    "menu_btn_camera.png": "\"Button_camera\": teal, a camera",
    "menu_btn_next.png": "\"Button_next\": green, an arrow",
    # ui_sheet_4
    "game_item_bg.png": "\"Image_item_bg\": the sky-blue tool tray (620 × 170)",
    "game_tips.png": "\"Image_tips\": white speech bubble with its tail at the lower left",
    "game_hint_hand.png": "the hint's pointing hand (PSPointerHint): a white hand outlined in dark sky, its finger pointing left to the middle of the left edge",
    "game_arrow_left.png": "\"Button_arrow_left\": green arrow left",
    "game_arrow_right.png": "\"Button_arrow_right\": green arrow right",
    "game_btn_draw_menu.png": "\"Button_draw_menu\": pink round button with a brush",
    "game_btn_camera.png": "\"Button_camera\" of the game menu: sky-blue round button with a camera",
    "game_light_on.png": "\"Image_light_on\": the lamp shining with rays",
    "game_light_off.png": "\"Image_light_off\": the lamp dark",
    # ui_sheet_5
    "pass_card.png": "\"Image_bg\": sunny card with stars and the cheering mascot in its lower half (520 × 440)",
    "pass_title.png": "\"Image_title\": pink ribbon \"Well done!\"",
    "pass_words.png": "\"Image_words\": \"All better!\" in white with a purple outline",
    "pass_shadow.png": "\"Image_shadow\": golden rays that turn behind the card (560 × 560)",
    "pass_btn_reset.png": "\"Button_reset\": green round button with a replay arrow",
    "pass_btn_photograph.png": "\"Button_photograph\": sky-blue round button with a camera",
    # ui_sheet_6
    "draw_brush_on.png": "\"Image_brush_on\": pink brush button, chosen",
    "draw_brush_off.png": "\"Image_brush_off\": the brush button pale",
    "draw_eraser_on.png": "\"Image_eraser_on\": blue eraser button, chosen",
    "draw_eraser_off.png": "\"Image_eraser_off\": the eraser button pale",
    "draw_tongue_up.png": "\"Image_change_tongue_up\": coral button with an up arrow",
    "draw_tongue_down.png": "\"Image_change_tongue_down\": coral button with a down arrow",
    "draw_btn_back.png": "\"Button_back\" of the drawing tools: orange button with a cross",
    "draw_menu_bg.png": "\"Image_draw_menu_bg\": rainbow ring of petals that turns behind \"Button_draw_menu\" (170 × 170)",
    "draw_panel.png": "\"Image_di\": lilac upright panel carrying the drawing buttons (130 × 430)",
    "snap_frame.png": "\"Image_bg\" of the snapshot (384 × 620): white instant-photo card, clear window 316 × 470 at (34, 34) from the top left, which the game stretches upright to the screen's shape, six colour dots below",
    "snap_btn_close.png": "\"Button_close\" of the snapshot: red cross",
    "snap_btn_email.png": "\"Button_email\": sky-blue button with an envelope",
    "snap_btn_photo.png": "\"Button_photo\": green button with a picture (save to the album)",
}


def patient_frames(names):
    out = {}
    for i, name in enumerate(names, start=1):
        out["figure_%d_head.png" % i] = "patient figure %d, %s: the head without eyes and mouth" % (i, name.split(",")[0])
        out["figure_%d_body.png" % i] = "patient figure %d, %s: neck and shoulders" % (i, name.split(",")[0])
    for i, name in enumerate(names, start=1):
        out["role_%d_check.png" % i] = "patient %d, %s, in the carousel: smiling with the mouth wide open" % (i, name)
        out["role_%d_uncheck.png" % i] = "patient %d, %s, once chosen: beaming eyes, golden ring, twinkles and a green tick" % (i, name)
    return out


def play_frames():
    """The tools' tips and badge, described from the play content."""
    from . import play
    out = {"game_complete_tag.png": "\"completeTag\" of every tool: a round green badge with a white tick, shown when the tool's ailments are cured"}
    for t in play.TOOLS:
        out["game_tip_%d.png" % (t["type"] + 1)] = "tip of tool %d, %s (\"Tips\" of item row %d): the tip bubble with the words \"%s\" inside in dark blue" % (
            t["type"], t["name"], t["type"] + 1, t["tip"])
    return out
