#!/usr/bin/env bash
# Renders the localised word pictures (button faces, dialog messages, stage names, tutorial and consent texts)
# into assets/Resources/Language/<folder>/Textures/ for the five language folders. Every folder gets the same file
# names, because the game swaps pictures by name. Output is deterministic for a given ImageMagick and font
# package: no time stamps are written and the data below is the only input.
#
# Beside the folders it writes word_pictures.txt: each picture's kind and the words drawn in each language, so
# the content check can tell a picture drawn from another language's words.
#
# Usage: tools/make_lang_pictures.sh [output-root]   (default: assets/Resources/Language under the repo)
#        tools/make_lang_pictures.sh --panel KIND FILE   only the empty panel of a kind ("btn_on": pressed face)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PANEL_ONLY=""
if [ "${1:-}" = --panel ]; then
  [ $# -eq 3 ] || { echo "usage: tools/make_lang_pictures.sh --panel KIND FILE" >&2; exit 2; }
  PANEL_ONLY="$2"; PANEL_FILE="$3"
  OUT=""
else
  OUT="${1:-$ROOT/assets/Resources/Language}"
fi

INK='#2b2d42'; CREAM='#fffaf0'; PEACH='#ffd6a5'; HONEY='#f6bd60'; SHADE='#5c5f7a'

# --- tools -------------------------------------------------------------------------------------------------
need_pkgs=()
find_im() {
  local c
  for c in /usr/bin/convert "$(command -v convert || true)" "$(command -v magick || true)"; do
    [ -n "$c" ] && [ -x "$c" ] || continue
    # Read whole, not piped into grep -q: with pipefail, grep leaving early made the writer's SIGPIPE a
    # failure now and then, and a working ImageMagick was taken for a missing one.
    local version formats
    version="$("$c" -version 2>/dev/null)" || continue
    formats="$("$c" -list format 2>/dev/null)" || continue
    if [[ "$version" == *ImageMagick* && "${formats,,}" == *pango* ]]; then
      echo "$c"; return 0
    fi
  done
  return 1
}
IM="$(find_im || true)"
# ImageMagick's threaded Pango text rendering aborts now and then when the machine is busy (several runs
# at once); one thread per picture draws the same pixels and never did.
export MAGICK_THREAD_LIMIT=1
# Debian ships the Pango coder apart from ImageMagick itself.
[ -n "$IM" ] || need_pkgs+=(imagemagick libmagickcore-6.q16-6-extra)
FONTS="$(fc-list 2>/dev/null || true)"
[[ "$FONTS" == *"Noto Sans CJK"* ]] || need_pkgs+=(fonts-noto-cjk)
if [ ${#need_pkgs[@]} -gt 0 ]; then
  echo "Installing: ${need_pkgs[*]}"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need_pkgs[@]}" librsvg2-bin >/dev/null
  IM="$(find_im)" || { echo "make_lang_pictures: no ImageMagick with Pango support found" >&2; exit 1; }
fi
FONTS="$(fc-list 2>/dev/null || true)"
[[ "$FONTS" == *"Noto Sans CJK JP"* ]] || { echo "make_lang_pictures: Noto Sans CJK fonts not found" >&2; exit 1; }

# The Noto CJK collection holds one face per region; Pango picks it by family name (ImageMagick's own font
# loader would always take the collection's first face, which draws Chinese and Korean with Japanese glyphs).
font_for() {
  case "$1" in
    ja) echo "Noto Sans CJK JP" ;;
    en) echo "Noto Sans CJK JP" ;;
    ch_kan) echo "Noto Sans CJK SC" ;;
    ch_han) echo "Noto Sans CJK TC" ;;
    ko) echo "Noto Sans CJK KR" ;;
  esac
}
lang_tag() { case "$1" in ja) echo ja ;; en) echo en ;; ch_kan) echo zh-cn ;; ch_han) echo zh-tw ;; ko) echo ko ;; esac; }

# kind → width height corner-radius max-font-px padding. The padding is measured from the picture's edge; the
# panel's outline takes its first 6 px, and the words keep at least 16 px clear of it
# (tests/tools/word_pictures_test.py).
geom() {
  case "$1" in
    btn)     echo "360 130 40 46 26" ;;
    msg)     echo "820 420 44 52 40" ;;
    tut)     echo "960 260 44 50 30" ;;
    title)   echo "900 300 48 76 30" ;;
    select)  echo "900 380 48 70 30" ;;
    plate)   echo "500 115 30 52 24" ;;
    taphint) echo "500 130 40 50 24" ;;
    ctitle)  echo "880 160 40 54 24" ;;
    cbody)   echo "880 520 44 46 36" ;;
    cnote)   echo "880 200 40 38 28" ;;
    logo)    echo "900 260 60 96 26" ;;
    cue)     echo "240 90 40 40 22" ;;
    *) echo "make_lang_pictures: unknown kind $1" >&2; exit 1 ;;
  esac
}

escape_markup() { local s="$1"; s="${s//&/&amp;}"; s="${s//</&lt;}"; s="${s//>/&gt;}"; printf '%s' "$s"; }

TMP="$(mktemp -d)"; trap 'rm -rf "$TMP"' EXIT

# draw_panel KIND W H R FILE PRESSED
draw_panel() {
  local kind=$1 w=$2 h=$3 r=$4 file=$5 pressed=$6
  local x1=$((w - 4)) y1=$((h - 4)) lip=$((h - 16))
  if [ "$kind" = btn ]; then
    if [ "$pressed" = 1 ]; then
      "$IM" -size "${w}x${h}" xc:none -fill "$PEACH" -stroke "$INK" -strokewidth 6 \
        -draw "roundrectangle 3,9 $x1,$y1 $r,$r" "$file"
    else
      # A honey lip under the face makes the button read as pressable; the pressed face drops onto it.
      "$IM" -size "${w}x${h}" xc:none -fill "$HONEY" -stroke "$INK" -strokewidth 6 \
        -draw "roundrectangle 3,3 $x1,$y1 $r,$r" -fill "$CREAM" -stroke none \
        -draw "roundrectangle 7,7 $((w - 8)),$lip $((r - 4)),$((r - 4))" "$file"
    fi
  else
    "$IM" -size "${w}x${h}" xc:none -fill "$CREAM" -stroke "$INK" -strokewidth 6 \
      -draw "roundrectangle 3,3 $x1,$y1 $r,$r" "$file"
  fi
}

# render LANG KIND NAME TEXT PRESSED → $OUT/LANG/Textures/NAME.png
render() {
  local lang=$1 kind=$2 name=$3 text=$4 pressed=$5
  local w h r pt pad
  read -r w h r pt pad <<<"$(geom "$kind")"
  local font; font="$(font_for "$lang")"
  local tag; tag="$(lang_tag "$lang")"
  text="${text//\\n/$'\n'}"
  local markup
  case "$kind" in
    title|select)
      # first line is the small "Stage N" label; for the choice card the last line is the question
      local first rest last=""
      first="${text%%$'\n'*}"; rest="${text#*$'\n'}"
      if [ "$kind" = select ]; then last="${rest#*$'\n'}"; rest="${rest%%$'\n'*}"; fi
      markup="<span font='$font Bold $((pt * 6 / 10))' foreground='$SHADE'>$(escape_markup "$first")</span>"
      markup+=$'\n'"<span font='$font Bold $pt'>$(escape_markup "$rest")</span>"
      [ -n "$last" ] && markup+=$'\n'"<span font='$font Bold $((pt * 55 / 100))' foreground='$SHADE'>$(escape_markup "$last")</span>"
      ;;
    *) markup="<span font='$font Bold $pt'>$(escape_markup "$text")</span>" ;;
  esac
  local dst="$OUT/$lang/Textures/$name.png"
  mkdir -p "$(dirname "$dst")"
  local panel="$TMP/panel_$$.png" words="$TMP/words_$$.png"
  draw_panel "$kind" "$w" "$h" "$r" "$panel" "$pressed"
  local lip=0; [ "$kind" = btn ] && lip=10
  # Pango now and then aborts on a machine under heavy load; the same call then succeeds.
  local try
  for try in 1 2 3; do
    if "$IM" -background none -density 72 -define pango:align=center \
      "pango:<span lang='$tag' foreground='$INK'>$markup</span>" -trim +repage \
      -resize "$((w - 2 * pad))x$((h - 2 * pad - lip))>" "$words" 2>/dev/null; then
      break
    fi
    if [ "$try" = 3 ]; then echo "make_lang_pictures: cannot render $name ($lang)" >&2; exit 1; fi
    sleep 1
  done
  local dy=0
  if [ "$kind" = btn ]; then dy=$(( pressed == 1 ? 3 : -3 )); fi
  "$IM" "$panel" "$words" -gravity center -geometry "+0+$dy" -composite \
    -depth 8 -strip -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt "$dst"
}

LANGS=(ja en ch_kan ch_han ko)

if [ -n "$PANEL_ONLY" ]; then
  kind="${PANEL_ONLY%_on}"; pressed=0; [ "$kind" != "$PANEL_ONLY" ] && pressed=1
  read -r w h r _ _ <<<"$(geom "$kind")"
  draw_panel "$kind" "$w" "$h" "$r" "$PANEL_FILE" "$pressed"
  exit 0
fi

# --- the pictures --------------------------------------------------------------------------------------------
# name|kind|ja|en|ch_kan (simplified)|ch_han (traditional)|ko      "\n" is a line break.
# Buttons (kind btn) get a pressed face NAME_on as well.
DATA=$(cat <<'TABLE'
icon/btn_stage_normal|btn|ノーマル|Normal|普通关卡|普通關卡|일반
icon/btn_stage_bonus|btn|おまけ|Bonus|额外关卡|額外關卡|보너스
icon/btn_hint1|btn|ヒント1|Hint 1|提示1|提示1|힌트 1
icon/btn_hint2|btn|ヒント2|Hint 2|提示2|提示2|힌트 2
icon/btn_close|btn|とじる|Close|关闭|關閉|닫기
icon/btn_home|btn|ホームへ|Home|返回主页|返回主頁|홈으로
icon/btn_privacy|btn|プライバシー|Privacy|隐私政策|隱私權政策|개인정보 처리방침
icon/btn_contact|btn|お問い合わせ|Contact us|联系客服|聯絡客服|문의하기
icon/btn_yes|btn|はい|Yes|是|是|네
icon/btn_no|btn|いいえ|No|否|否|아니요
icon/btn_ok|btn|OK|OK|确定|確定|확인
icon/btn_review_write|btn|レビューを書く|Write a review|去评价|去評價|리뷰 쓰기
icon/btn_review_request|btn|ご要望を送る|Send a request|提出建议|提出建議|의견 보내기
icon/btn_review_later|btn|あとで|Later|以后再说|以後再說|나중에
icon/btn_reset|btn|リセット|Reset|重置|重置|초기화
icon/btn_consent_yes|btn|はい|Yes|是|是|예
icon/btn_consent_no|btn|いいえ|No|否|否|아니요
icon/btn_consent_learn|btn|詳しく見る|Learn more|了解更多|了解更多|자세히 보기
icon/btn_consent_back|btn|もどる|Back|返回|返回|뒤로
icon/btn_consent_agree|btn|同意する|Agree|同意|同意|동의하기
icon/btn_consent_policy|btn|プライバシーポリシー|Privacy policy|隐私政策|隱私權政策|개인정보 처리방침
icon/tex_review|msg|遊んでくれてありがとう！\nよかったらレビューを\n書いてもらえますか？|Thank you for playing!\nWould you leave us\na short review?|感谢游玩！\n愿意给我们\n写个评价吗？|感謝遊玩！\n願意給我們\n寫個評價嗎？|플레이해 주셔서 고마워요!\n짧은 리뷰를\n남겨 주실래요?
tex_home_touch|taphint|ドアをタップしてね！|Tap a door!|点一下门吧！|點一下門吧！|문을 탭해 보세요!
tex_twitter|msg|新しい部屋のお知らせは\n公式SNSでお届けします。\nフォローしてね！|News about new rooms\nis posted on our social page.\nCome and follow us!|新房间的消息\n会在官方社交账号发布。\n快来关注我们吧！|新房間的消息\n會在官方社群帳號發布。\n快來追蹤我們吧！|새로운 방 소식은\n공식 SNS에서 알려 드려요.\n팔로우해 주세요!
tex_omake_tutorial|msg|おまけステージが\n遊べるようになりました！\n部屋に入ったら「おまけ」を選んでね。|Bonus stages are open!\nEnter a room and choose\n“Bonus” on its title card.|额外关卡已开放！\n进入房间后\n选择“额外关卡”。|額外關卡已開放！\n進入房間後\n選擇「額外關卡」。|보너스 스테이지가 열렸어요!\n방에 들어가서\n‘보너스’를 골라 보세요.
tex_option_home_modoru|msg|ホームにもどりますか？\nこの部屋の進み具合は\nリセットされます。|Go back to the home screen?\nYour progress in this room\nwill be lost.|要返回主页吗？\n本房间的进度\n将会重置。|要返回主頁嗎？\n本房間的進度\n將會重置。|홈으로 돌아갈까요?\n이 방의 진행 상황은\n초기화돼요.
tex_option_douga|msg|動画を見て\nヒント1を見ますか？|Watch a short video\nto see Hint 1?|观看一段短视频\n来查看提示1？|觀看一段短影片\n來查看提示1？|짧은 동영상을 보고\n힌트 1을 볼까요?
tex_option_douga2|msg|動画を見て\nヒント2を見ますか？|Watch a short video\nto see Hint 2?|观看一段短视频\n来查看提示2？|觀看一段短影片\n來查看提示2？|짧은 동영상을 보고\n힌트 2를 볼까요?
tex_option_net_errer|msg|動画を読み込めませんでした。\n通信環境を確認して\nもう一度お試しください。|The video could not be loaded.\nPlease check your connection\nand try again.|视频加载失败。\n请检查网络连接\n后重试。|影片載入失敗。\n請檢查網路連線\n後重試。|동영상을 불러오지 못했어요.\n연결을 확인하고\n다시 시도해 주세요.
stage/tex_stage_title_01|title|ステージ1\nひだまりのリビング|Stage 1\nSunny Living Room|第1关\n阳光客厅|第1關\n陽光客廳|스테이지 1\n햇살 거실
stage/tex_stage_title_02|title|ステージ2\nふゆの夜|Stage 2\nWinter Night|第2关\n冬夜|第2關\n冬夜|스테이지 2\n겨울밤
stage/tex_stage_title_03|title|ステージ3\nひみつの庭|Stage 3\nSecret Garden|第3关\n秘密花园|第3關\n秘密花園|스테이지 3\n비밀의 정원
stage/tex_stage_title_04|title|ステージ4\nねこのキッチン|Stage 4\nCat's Kitchen|第4关\n猫咪厨房|第4關\n貓咪廚房|스테이지 4\n고양이 부엌
stage/tex_stage_title_05|title|ステージ5\nしずかな書斎|Stage 5\nQuiet Study|第5关\n安静的书房|第5關\n安靜的書房|스테이지 5\n조용한 서재
stage/tex_stage_title_06|title|ステージ6\nみなとの屋根裏|Stage 6\nHarbour Attic|第6关\n港口阁楼|第6關\n港口閣樓|스테이지 6\n항구의 다락방
stage/tex_stage_select_01|select|ステージ1\nひだまりのリビング\nどちらで遊ぶ？|Stage 1\nSunny Living Room\nWhich one will you play?|第1关\n阳光客厅\n要玩哪一个？|第1關\n陽光客廳\n要玩哪一個？|스테이지 1\n햇살 거실\n어느 쪽을 플레이할까요?
stage/tex_stage_select_02|select|ステージ2\nふゆの夜\nどちらで遊ぶ？|Stage 2\nWinter Night\nWhich one will you play?|第2关\n冬夜\n要玩哪一个？|第2關\n冬夜\n要玩哪一個？|스테이지 2\n겨울밤\n어느 쪽을 플레이할까요?
stage/tex_stage_select_03|select|ステージ3\nひみつの庭\nどちらで遊ぶ？|Stage 3\nSecret Garden\nWhich one will you play?|第3关\n秘密花园\n要玩哪一个？|第3關\n秘密花園\n要玩哪一個？|스테이지 3\n비밀의 정원\n어느 쪽을 플레이할까요?
stage/tex_stage_select_04|select|ステージ4\nねこのキッチン\nどちらで遊ぶ？|Stage 4\nCat's Kitchen\nWhich one will you play?|第4关\n猫咪厨房\n要玩哪一个？|第4關\n貓咪廚房\n要玩哪一個？|스테이지 4\n고양이 부엌\n어느 쪽을 플레이할까요?
stage/tex_stage_select_05|select|ステージ5\nしずかな書斎\nどちらで遊ぶ？|Stage 5\nQuiet Study\nWhich one will you play?|第5关\n安静的书房\n要玩哪一个？|第5關\n安靜的書房\n要玩哪一個？|스테이지 5\n조용한 서재\n어느 쪽을 플레이할까요?
stage/tex_stage_select_06|select|ステージ6\nみなとの屋根裏\nどちらで遊ぶ？|Stage 6\nHarbour Attic\nWhich one will you play?|第6关\n港口阁楼\n要玩哪一个？|第6關\n港口閣樓\n要玩哪一個？|스테이지 6\n항구의 다락방\n어느 쪽을 플레이할까요?
home/tex_plate_stage_01|plate|ひだまりのリビング|Sunny Living Room|阳光客厅|陽光客廳|햇살 거실
home/tex_plate_stage_02|plate|ふゆの夜|Winter Night|冬夜|冬夜|겨울밤
home/tex_plate_stage_03|plate|ひみつの庭|Secret Garden|秘密花园|秘密花園|비밀의 정원
home/tex_plate_stage_04|plate|ねこのキッチン|Cat's Kitchen|猫咪厨房|貓咪廚房|고양이 부엌
home/tex_plate_stage_05|plate|しずかな書斎|Quiet Study|安静的书房|安靜的書房|조용한 서재
home/tex_plate_stage_06|plate|みなとの屋根裏|Harbour Attic|港口阁楼|港口閣樓|항구의 다락방
tutorial/tex_tutorial_00|tut|ソファの上のカギを\nタップして拾おう|Tap the key on the sofa\nto pick it up.|点击沙发上的钥匙\n把它捡起来|點擊沙發上的鑰匙\n把它撿起來|소파 위의 열쇠를\n탭해서 주워 보세요
tutorial/tex_tutorial_01|tut|アイテムを手に入れた！\n下のバーでタップして選ぼう|You found an item!\nTap it in the bar to select it.|获得了道具！\n在下方栏中点击它来选中|獲得了道具！\n在下方欄中點擊它來選取|아이템을 얻었어요!\n아래 바에서 탭해서 선택하세요
tutorial/tex_tutorial_02|tut|選んだアイテムを長押しすると\nくわしく見られるよ|Hold the selected item\nto look at it closely.|长按选中的道具\n可以仔细查看|長按選取的道具\n可以仔細查看|선택한 아이템을 길게 누르면\n자세히 볼 수 있어요
tutorial/tex_tutorial_03|tut|絵の外側をタップすると\nとじるよ|Tap outside the picture\nto close it.|点击图片外侧\n即可关闭|點擊圖片外側\n即可關閉|그림 바깥쪽을 탭하면\n닫혀요
tutorial/tex_tutorial_04|tut|使ってみよう：カギを選んだまま\n引き出しをタップ|Now use it: keep the key\nselected and tap the drawer.|试着使用：选中钥匙，\n再点击抽屉|試著使用：選取鑰匙，\n再點擊抽屜|써 보세요: 열쇠를 선택한 채로\n서랍을 탭하세요
consent/tex_consent_top|ctitle|プライバシーについて|About your privacy|关于您的隐私|關於您的隱私|개인정보 보호 안내
consent/tex_consent_center|cbody|このゲームは広告で\n無料で遊べます。\n広告パートナーは端末の広告IDを\n使って広告を選びます。\n同意しますか？|This free game shows ads.\nOur ad partners use your\ndevice's advertising ID\nto choose them.\nDo you agree?|本游戏通过广告免费提供。\n广告合作方会使用\n设备的广告ID来挑选广告。\n您同意吗？|本遊戲透過廣告免費提供。\n廣告合作夥伴會使用\n裝置的廣告ID來挑選廣告。\n您同意嗎？|이 게임은 광고로\n무료로 즐길 수 있어요.\n광고 파트너는 기기의 광고 ID로\n광고를 고릅니다.\n동의하시나요?
consent/tex_consent_bottom|cnote|くわしくは「詳しく見る」を\nタップしてください。|Tap “Learn more”\nfor the details.|点击“了解更多”\n查看详情。|點擊「了解更多」\n查看詳情。|자세한 내용은\n‘자세히 보기’를 탭하세요.
consent/tex_consent_no|cbody|同意しない場合も\n広告は表示されますが、\nあなたに合わせた広告にはなりません。\n今すぐ同意するか、\nプライバシーポリシーをご覧ください。|Without your consent, ads\nwill still appear, but they\nwill not be chosen for you.\nYou can agree now or read\nour privacy policy.|如果不同意，仍会显示广告，\n但不会根据您的喜好挑选。\n您可以现在同意，\n或阅读隐私政策。|如果不同意，仍會顯示廣告，\n但不會依照您的喜好挑選。\n您可以現在同意，\n或閱讀隱私權政策。|동의하지 않아도 광고는 나오지만\n맞춤 광고는 표시되지 않아요.\n지금 동의하거나\n개인정보 처리방침을 읽어 보세요.
consent/tex_consent_learn|cbody|広告パートナーは、広告の表示と\n効果の測定のために、広告IDと\n端末の基本情報を集めることがあります。\nデータの使い方は\nプライバシーポリシーでご確認ください。|Our ad partners may collect\nyour advertising ID and basic\ndevice information to show\nand measure ads. The privacy\npolicy explains how it is used.|广告合作方可能会收集广告ID\n和设备的基本信息，\n用于展示和评估广告。\n数据的用途请参阅隐私政策。|廣告合作夥伴可能會收集廣告ID\n和裝置的基本資訊，\n用於顯示和評估廣告。\n資料的用途請參閱隱私權政策。|광고 파트너는 광고 표시와 측정을 위해\n광고 ID와 기기의 기본 정보를\n수집할 수 있어요.\n데이터 사용 방식은\n개인정보 처리방침에서 확인하세요.
tex_room_not_ready|msg|この部屋はまだ\n準備中です。\nまた来てね！|This room is\nnot ready yet.\nPlease come back soon!|这个房间\n还在准备中。\n请稍后再来！|這個房間\n還在準備中。\n請稍後再來！|이 방은 아직\n준비 중이에요.\n나중에 다시 와 주세요!
tex_option_hint1|msg|ヒント1を見ますか？|Show Hint 1?|要查看提示1吗？|要查看提示1嗎？|힌트 1을 볼까요?
tex_option_hint2|msg|ヒント2を見ますか？|Show Hint 2?|要查看提示2吗？|要查看提示2嗎？|힌트 2를 볼까요?
title/tex_logo|logo|ウィスカー・ルーム|Whisker Rooms|胡须小屋|鬍鬚小屋|위스커 룸
story/tex_tap_cue|cue|タップ|Tap|点击|點擊|탭
TABLE
)

count=0
mkdir -p "$OUT"
MANIFEST="$OUT/word_pictures.txt"
{
  echo "# Written by tools/make_lang_pictures.sh, do not edit: every word picture under Language/<lang>/, its kind"
  echo "# and the words drawn in each language (\\n is a line break). --check-content reads it."
  echo "# path|kind|ja|en|ch_kan|ch_han|ko"
} >"$MANIFEST"
while IFS='|' read -r name kind t_ja t_en t_kan t_han t_ko; do
  [ -n "$name" ] || continue
  texts=("$t_ja" "$t_en" "$t_kan" "$t_han" "$t_ko")
  faces=("$name|$kind")
  if [ "$kind" = btn ] && [ "$name" != icon/btn_reset ]; then faces+=("${name}_on|btn_on"); fi
  for face in "${faces[@]}"; do
    echo "Textures/${face}|$t_ja|$t_en|$t_kan|$t_han|$t_ko" >>"$MANIFEST"
  done
  for i in "${!LANGS[@]}"; do
    render "${LANGS[$i]}" "$kind" "$name" "${texts[$i]}" 0
    count=$((count + 1))
    if [ "${#faces[@]}" -gt 1 ]; then
      render "${LANGS[$i]}" "$kind" "${name}_on" "${texts[$i]}" 1
      count=$((count + 1))
    fi
  done
done <<<"$DATA"
echo "make_lang_pictures: wrote $count pictures and word_pictures.txt under $OUT"
