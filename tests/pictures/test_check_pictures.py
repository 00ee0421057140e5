"""The picture check on small asset trees: a layout that mirrors words drawn into a picture is a
fault; one that mirrors a picture whose words are an upright caption is not (plain python3)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "pictures", "check_pictures.py")
PNG_1x1 = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                        "1f15c4890000000d49444154789c6360000002000001e221bc330000000049454e44ae426082")


def run_check(entries, widget):
    """Runs the check on a tree with one manifest, one picture file (card.png, 1 x 1) and one
    layout holding `widget`; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        assets, src = os.path.join(root, "assets"), os.path.join(root, "src")
        os.makedirs(os.path.join(assets, "ui"))
        os.makedirs(src)
        with open(os.path.join(assets, "card.png"), "wb") as f:
            f.write(PNG_1x1)
        with open(os.path.join(assets, "pictures.json"), "w", encoding="utf-8") as f:
            json.dump({"pictures": entries}, f)
        with open(os.path.join(assets, "ui", "screen.json"), "w", encoding="utf-8") as f:
            json.dump({"widgets": [widget]}, f)
        run = subprocess.run([sys.executable, CHECK, assets, src], capture_output=True, text=True)
        return run.returncode, run.stdout


class MirroredWords(unittest.TestCase):
    def test_layouts(self):
        sign = {"size": [40, 20], "shape": "rect", "label": "EXIT", "kind": "text"}
        card = {"size": [1, 1], "caption": "Code"}
        cases = [
            ("words drawn in, mirrored by a scale", {"sign.png": sign},
             {"name": "s", "picture": "sign.png", "scale": [-1, 1]}, True),
            ("words drawn in, mirrored by a flip", {"sign.png": sign},
             {"name": "s", "picture": "sign.png", "flipX": True}, True),
            ("words drawn in, turned half round (both axes): not mirrored", {"sign.png": sign},
             {"name": "s", "picture": "sign.png", "scale": -1}, False),
            ("words drawn in, shown as they are", {"sign.png": sign}, {"name": "s", "picture": "sign.png"}, False),
            ("a caption is drawn upright, so the card may be mirrored", {"card.png": card},
             {"name": "c", "picture": "card.png", "scale": [-1, 1]}, False),
        ]
        for what, entries, widget, fault in cases:
            with self.subTest(what):
                code, out = run_check(entries, widget)
                self.assertEqual(code != 0, fault, out)
                self.assertEqual("read backwards" in out, fault, out)


if __name__ == "__main__":
    unittest.main()
