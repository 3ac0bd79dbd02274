"""Word pictures: the words keep clear of the panel's outline in every picture of every language.

Each committed picture is compared with its empty panel, drawn by the generator itself
(tools/make_lang_pictures.sh --panel), so what differs is the words. Needs ImageMagick (tools/setup.sh
installs it); without it the test is skipped. Run by CTest as tools.word_pictures."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LANGUAGE = os.path.join(ROOT, "assets", "Resources", "Language")
LANGS = ["ja", "en", "ch_kan", "ch_han", "ko"]
FACE = {"btn_on": "#ffd6a5"}  # the pressed button face is peach; every other panel's face is cream
CREAM = "#fffaf0"
CLEAR = 16  # px between the words and the edge of the panel's face


def magick():
    exe = shutil.which("convert")
    if not exe:
        return None
    out = subprocess.run([exe, "-version"], capture_output=True, text=True).stdout
    return exe if "ImageMagick" in out else None


def box(im, *args):
    """(x0, y0, x1, y1) of what differs from the corner colour in the image made by args (ImageMagick's
    trim box), or None if nothing."""
    out = subprocess.run([im, *args, "-format", "%@", "info:"], capture_output=True, text=True,
                         check=True).stdout.strip()
    m = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", out)
    if not m:
        return None
    w, h, x, y = map(int, m.groups())
    return (x, y, x + w, y + h) if w > 1 or h > 1 else None


def manifest():
    rows = []
    with open(os.path.join(LANGUAGE, "word_pictures.txt"), encoding="utf-8") as fh:
        for line in fh:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                fields = line.split("|")
                rows.append((fields[0], fields[1]))
    return rows


class WordPictureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.im = magick()
        if not cls.im:
            raise unittest.SkipTest("ImageMagick is not installed (tools/setup.sh installs it)")
        cls.tmp = tempfile.mkdtemp()
        cls.panels = {}

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def panel(self, kind):
        if kind not in self.panels:
            file = os.path.join(self.tmp, kind + ".png")
            subprocess.run(["bash", os.path.join(ROOT, "tools", "make_lang_pictures.sh"), "--panel", kind, file],
                           check=True, capture_output=True)
            # The face: the panel's pixels of the face colour (inside the outline, above a button's lip).
            colour = FACE.get(kind, CREAM)
            face = box(self.im, file, "-background", "black", "-flatten", "-fill", "black", "+opaque", colour,
                       "-fill", "white", "-opaque", colour)
            self.panels[kind] = (file, face)
        return self.panels[kind]

    def test_words_keep_clear_of_the_panel_outline(self):
        rows = manifest()
        self.assertTrue(rows, "word_pictures.txt lists no picture")
        for path, kind in rows:
            panel, face = self.panel(kind)
            for lang in LANGS:
                picture = os.path.join(LANGUAGE, lang, path + ".png")
                with self.subTest(picture=f"{lang}/{path}"):
                    words = box(self.im, "(", picture, "-background", "magenta", "-flatten", ")",
                                "(", panel, "-background", "magenta", "-flatten", ")",
                                "-compose", "difference", "-composite", "-threshold", "8%")
                    self.assertIsNotNone(words, "the picture shows no words")
                    gaps = (words[0] - face[0], words[1] - face[1], face[2] - words[2], face[3] - words[3])
                    self.assertGreaterEqual(min(gaps), CLEAR,
                                            f"words at {words} in a face at {face}: {gaps} px clear "
                                            "(left, top, right, bottom)")


if __name__ == "__main__":
    unittest.main()
