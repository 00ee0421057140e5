"""Where the contact sheet takes its two shots in a script (plain python3)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pictures"))
import contact_sheet  # noqa: E402


def shots(script, name):
    """The script as the sheet plays it, shots written as START / RESULT."""
    lines = [l + "\n" for l in script.strip().splitlines()]
    out = contact_sheet.sheet_script(lines, name, "/o", None)
    marks = {"screenshot /o/%s_start.png" % name: "START", "screenshot /o/%s_result.png" % name: "RESULT"}
    return [marks.get(l.strip(), l.strip()) for l in out if l.strip()]


# The result is shot once the win or loss has faded in.
FADE = "wait %s" % contact_sheet.RESULT_FADE_SECONDS


class SheetScript(unittest.TestCase):
    def test_shots(self):
        cases = [
            ("a script that plays earlier puzzles starts at its own and shoots its win before Next",
             "iq_game18_win",
             "expect scene Game17\ntap name=BT_Next\nexpect scene Game18\nscreenshot mine.png\ntap 1 2\n"
             "tap name=BT_Next\nexpect scene Game19",
             ["expect scene Game17", "tap name=BT_Next", "expect scene Game18", "START", "tap 1 2", FADE, "RESULT",
              "tap name=BT_Next", "expect scene Game19"]),
            ("past the start screen the script's screen starts; with nothing to leave by, the result is the end",
             "block_slide_easy1",
             "store lastLevel 1\nexpect scene SelectGameLevel\ntap 5 5\nexpect scene Block\ntap 6 6",
             ["store lastLevel 1", "expect scene SelectGameLevel", "tap 5 5", "expect scene Block", "START", "tap 6 6",
              FADE, "RESULT"]),
            ("the result comes before the script leaves its screen by Back",
             "iq_game1_loss_wolf",
             "expect scene Game1\ntap 1 1\nwait 3\ntap name=BT_Back\nexpect scene SelectGameLevel",
             ["expect scene Game1", "START", "tap 1 1", "wait 3", FADE, "RESULT", "tap name=BT_Back",
              "expect scene SelectGameLevel"]),
            ("the script's own start and end shots mark the places, not its first screen or its end",
             "arcade_nod_run",
             "expect scene SelectGameLevel\ntap 1 1\nexpect scene NodGame\nscreenshot nod_start.png\nwait 1\n"
             "screenshot nod_middle.png\nwait 2\nscreenshot nod_end.png\ntap name=replay\nwait 1",
             ["expect scene SelectGameLevel", "tap 1 1", "expect scene NodGame", "START", "wait 1", "wait 2",
              FADE, "RESULT", "tap name=replay", "wait 1"]),
            ("a script naming no screen starts after its store lines",
             "menu_start",
             "store a 1\nwait 1",
             ["store a 1", "START", "wait 1", FADE, "RESULT"]),
        ]
        for what, name, script, want in cases:
            with self.subTest(what):
                self.assertEqual(shots(script, name), want)

    def test_language_comes_first_unless_the_script_switches_it(self):
        out = contact_sheet.sheet_script(["wait 1\n"], "menu_start", "/o", "e")
        self.assertEqual(out[0], "store language e\n")
        out = contact_sheet.sheet_script(["wait 1\n", "tap picture=l_en.png\n"], "menu_start", "/o", "e")
        self.assertNotIn("store language e\n", out)


if __name__ == "__main__":
    unittest.main()
