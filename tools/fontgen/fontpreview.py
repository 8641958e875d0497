#!/usr/bin/env python3
"""Renders sample labels with the stroke fonts into a PNG, the way the program draws them.

    python3 tools/fontgen/fontpreview.py res/fonts preview.png
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fontfile                      # noqa: E402
from pngcanvas import Canvas         # noqa: E402
from textreader import TextReader    # noqa: E402

ASCII = bytes(range(32, 127)).decode("ascii")
CAPTIONS = [
    "喷墨打印任务文件打开失败输入起始位置绘图仪参数保存",
    "连接绘图仪失败，请检查网络或ＵＳＢ连接。纸张宽度：１８０ｃｍ",
    "尺码 XL 款号 A-123 面料：全棉 数量 12件 (2024年)",
]
COMMON = ("的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说"
          "产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点"
          "从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原"
          "又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革"
          "位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较将组见计别她手角期根论运农指几九区强"
          "放决西被干做必战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交"
          "受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八"
          "离华名确才科张信马节话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布"
          "复容儿须际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精"
          "值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住调满县局照")


def Symbols(row):
    out = bytearray()
    for b2 in range(0xA1, 0xFF):
        try:
            bytes([row, b2]).decode("gb2312")
        except UnicodeDecodeError:
            continue
        out += bytes([row, b2])
    return bytes(out)


def Main(argv):
    folder, out_path = argv[0], argv[1]
    with open(os.path.join(folder, "fon_en.bin"), "rb") as f:
        en = fontfile.ParseEn(f.read())
    with open(os.path.join(folder, "fon_hz.bin"), "rb") as f:
        hz = fontfile.ParseHz(f.read())
    reader = TextReader(hz, en)
    boxes = []

    def Label(x, y, text, height, direction=0):
        data = text if isinstance(text, bytes) else text.encode("gb2312")
        reader.DrawText(x, y, data, height, direction)
        if direction == 0:
            boxes.append((x, y, height * 400))

    y = 20000
    Label(400, y, ASCII[:48], 0.6)
    y -= 300
    Label(400, y, ASCII[48:], 0.6)
    y -= 300
    for caption in CAPTIONS:
        Label(400, y, caption, 0.6)
        y -= 300
    Label(400, y, "Hamburgefonstiv 0123456789 %&@ {[(<>)]}", 1.2)
    y -= 560
    Label(400, y, "大字 Big 1:1", 2.0)
    y -= 900
    per_line = 50
    for k in range(0, len(COMMON), per_line):
        Label(400, y, COMMON[k:k + per_line], 0.4)
        y -= 200
    for sym_row in (0xA1, 0xA2, 0xA3):
        data = Symbols(sym_row)
        for k in range(0, len(data), 100):
            Label(400, y, data[k:k + 100], 0.45)
            y -= 220
    Label(400, y, "小号 Small text 0.2cm 喷墨打印任务 0123456789", 0.2)
    y -= 150
    # Labels turned by their direction, radiating from one centre.
    cx, cy = 13000, 15200
    for direction in range(0, 360, 45):
        d = math.radians(direction)
        Label(cx + round(900 * math.cos(d)), cy + round(900 * math.sin(d)), "方向%d° Dir" % direction, 0.4, direction)

    segs = reader.segments
    xs = [p[0] for s in segs for p in s] + [b[0] for b in boxes]
    ys = [p[1] for s in segs for p in s]
    scale = 0.16                        # pixels per plotter unit
    minx, maxx, miny, maxy = min(xs) - 200, max(xs) + 200, min(ys) - 200, max(ys) + 200
    canvas = Canvas(int((maxx - minx) * scale) + 1, int((maxy - miny) * scale) + 1)

    def P(p):
        return ((p[0] - minx) * scale, (maxy - p[1]) * scale)

    for x, y0, h in boxes:
        # The cell's top (reference point) and bottom edge of every horizontal label.
        canvas.line(*P((x, y0)), *P((maxx - 200, y0)), 0, 225)
        canvas.line(*P((x, y0 - h)), *P((maxx - 200, y0 - h)), 0, 200)
    for s in segs:
        for a, b in zip(s, s[1:]):
            canvas.line(*P(a), *P(b), 0, 0)
    canvas.save(out_path)
    print("%s: %dx%d, %d strokes" % (out_path, canvas.width, canvas.height, len(segs)))
    return 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
