#!/usr/bin/env bash
# Plays the game through its real windows, as a person would, by mouse and keys only, on a
# virtual display: the start screen, a new game with two people and two computer parties, turns
# in hot seat, a save, a quit, a new start of the program, the load of that save, the rest of the
# campaign, election night and the high scores. Every screen passed is photographed into the
# review folder; the run fails on a message box that reports an error, on a window left open
# behind another, and on a step that does not change what it should.
#
# usage: whole_game.sh <program folder> <review folder> <camera> [scenario folder]
#   e.g. tests/play/whole_game.sh build/bin build/review build/tests/play/hustings_camera
# Given a scenario folder, the run copies it into the player's own scenarios, picks it from the
# scenario list and plays it through election night with one person and the computer parties; the
# person's party is given a goal it reaches (one per cent of the vote), so the night must end with
# the winner's message and a high score.
# WHOLE_GAME_KEEP=1 leaves the display and the program up where the run stops.
# It needs Xvfb, xdotool and xwininfo (Debian: xvfb, xdotool, x11-utils).
set -uo pipefail

program_folder=$1
review=$2
camera=$3
scenario=${4:-}
mkdir -p "$review"

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "whole game: skipped, $tool is missing (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d)
display=""
game_pid=""
shot_prefix=play${scenario:+_$(basename "$scenario")}

finish() {
  # For a look at where a run stopped: leave the display and the program up.
  [ -n "${WHOLE_GAME_KEEP:-}" ] && { echo "whole game: left running on $DISPLAY, home $HOME"; return; }
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "whole game: FAILED: $*"
  shot failure
  echo "whole game: the windows open:"
  windows
  [ -f "$work/game.log" ] && { echo "whole game: the program printed:"; cat "$work/game.log"; }
  exit 1
}

# A display of our own, the size of the game's windows.
for n in $(seq 70 79); do
  [ -e /tmp/.X$n-lock ] && continue
  Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  # Ready once it answers and the number's lock holds our own server: a server of another run
  # that is just stopping can still answer on that number while ours has already given up.
  for _ in $(seq 1 50); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    if xwininfo -root -display ":$n" >/dev/null 2>&1; then
      [ "$(tr -d ' \n' < /tmp/.X$n-lock 2>/dev/null)" = "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
        display=":$n"
      break
    fi
    sleep 0.2
  done
  [ -n "$display" ] && break
  kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
[ -n "$display" ] || { echo "whole game: no virtual display could be started"; exit 1; }
export DISPLAY=$display
# The player's folders (documents, saved games, options, high scores) live in a home of the run's own.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$XDG_RUNTIME_DIR"
if [ -n "$scenario" ]; then
  user_scenarios="$HOME/Documents/Hustings - General Election/user_scenarios"
  mkdir -p "$user_scenarios"
  cp -r "$scenario" "$user_scenarios/" || { echo "whole game: the scenario $scenario could not be copied"; exit 1; }
  # The person's party (the first) aims at one per cent of the vote, a goal it reaches even when
  # the computer plays its turns, so the night must end with the winner's message for it.
  copied="$user_scenarios/$(basename "$scenario")/parties.xml"
  # The generated file holds each party's and leader's goals on the line of its element.
  sed -i '0,/<\/party>/ s#<goals>.*</goals>#<goals><majority_government>0</majority_government><percentage>1</percentage><seats out_of="650">-1</seats></goals>#' "$copied" &&
    [ "$(grep -c '<percentage>1</percentage>' "$copied")" -ge 2 ] ||
    { echo "whole game: the copied scenario's goals could not be set"; exit 1; }
fi
chmod 700 "$XDG_RUNTIME_DIR"

step=0
shot() {
  step=$((step + 1))
  QT_QPA_PLATFORM=xcb "$camera" "$(printf '%s/%s_%02d_%s.png' "$review" "$shot_prefix" "$step" "$1")" 2>/dev/null
}
probe() { QT_QPA_PLATFORM=xcb "$camera" - "$@" 2>/dev/null | tr '\n' ' '; }
# The program's mapped windows, top of the stack first: "id WxH+X+Y title".
# The tree holds unmapped windows too (a hidden drag outline, say): only the viewable ones count.
windows() {
  local visible
  visible=$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | while read -r id; do printf ' 0x%x ' "$id"; done)
  xwininfo -root -tree 2>/dev/null | awk -v visible="$visible" '/^ +0x/ && $0 !~ /Qt Selection Owner/ && $0 !~ / 1x1\+/ && index(visible, " " $1 " ") { print }'
}
window_count() { windows | wc -l; }
# Waits up to the given seconds for a window to go; false when it stays.
gone() {
  local deadline=$((SECONDS + $2))
  while windows | grep -q "^ *$1 "; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}
# A window as wide as the screen is one of the game's screens, not a message.
is_screen() { echo "$1" | grep -q -E ' (79[0-9]|8[0-9][0-9])x[0-9]+\+'; }
# "WxH+X+Y" of a window line, and the point in its middle.
geometry_of() { echo "$1" | grep -o -E '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1; }
middle_of() {
  local g w h x y
  g=$(geometry_of "$1"); w=${g%%x*}; g=${g#*x}; h=${g%%+*}; g=${g#*+}; x=${g%%+*}; y=${g#*+}
  echo "$((x + w / 2)) $((y + h / 2))"
}
top_is_screen() { local top; top=$(windows | head -n 1); is_screen "$top" && ! echo "$top" | grep -q '"Hustings - General Election'; }

# A press and a release a moment apart, as a hand clicks: a press on a screen's title strip shows
# the drag outline, and a release sent at once can land on that outline before it lets clicks
# through.
click() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.12 mouseup 1; sleep "${3:-0.6}"; }
key() { xdotool key "$1"; sleep "${2:-0.6}"; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

# Waits until a rectangle ("x,y,w,h") of the screen changes from what it shows now; fails after
# the given seconds with the given reason.
wait_change() {
  local rect=$1 seconds=$2 reason=$3 before
  before=$(probe "$rect")
  local deadline=$((SECONDS + seconds))
  while [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.3
  done
}
# Runs a command (a click, a key) and fails when the rectangle it should change stays the same.
expect_change() {
  local rect=$1 reason=$2 before
  shift 2
  before=$(probe "$rect")
  "$@"
  local deadline=$((SECONDS + 8))
  while [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.3
  done
}
# Waits until a rectangle shows the same picture twice in a row.
settle() {
  local rect=${1:-0,0,800,600} last now deadline=$((SECONDS + ${2:-20}))
  last=$(probe "$rect")
  while :; do
    sleep 0.4
    now=$(probe "$rect")
    [ "$now" = "$last" ] && return 0
    [ $SECONDS -ge $deadline ] && return 0
    last=$now
  done
}
# Waits for a window count, or fails.
wait_windows() {
  local want=$1 seconds=$2 reason=$3 deadline=$((SECONDS + $2))
  while [ "$(window_count)" -ne "$want" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason (windows: $(window_count), wanted $want)"
    sleep 0.3
  done
}
# The message boxes say what they are in their window titles; an error's title says so.
check_no_error_box() {
  local titles
  titles=$(windows | grep -i -E '"(File Error|Error[^"]*|Internal Error)"' || true)
  [ -z "$titles" ] || fail "an error message is open: $titles"
}

start_program() {
  (cd "$program_folder" && QT_QPA_PLATFORM=xcb exec ./hustings >>"$work/game.log" 2>&1) &
  game_pid=$!
  # The splash, then the start screen.
  local deadline=$((SECONDS + 30))
  until windows | grep -q '"Hustings - General Election'; do
    [ $SECONDS -ge $deadline ] && fail "the program showed no window"
    sleep 0.3
  done
  # Drawn once its New Game button stands out from the picture above it (a window is plain navy
  # until its first painting, and that comes late on a busy machine).
  deadline=$((SECONDS + 30))
  until [ "$(probe 98,459 400,300 | awk '{ print (NF == 2 && $1 != $2) }')" = 1 ]; do
    [ $SECONDS -ge $deadline ] && fail "the start screen was never drawn"
    sleep 0.3
  done
  sleep 1
  settle 0,440,800,160
}

stop_program() {
  local deadline=$((SECONDS + 15))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end when asked to quit"
    sleep 0.3
  done
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# ---- The start screen and a new game ---------------------------------------------------------
start_program
shot start_screen
check_no_error_box

# A click that comes while the program is still busy drawing is lost: click again then.
for attempt in 1 2 3; do
  click 98 459 0.5
  deadline=$((SECONDS + 6))
  while [ "$(window_count)" -lt 2 ] && [ $SECONDS -lt $deadline ]; do sleep 0.3; done
  [ "$(window_count)" -ge 2 ] && break
  [ $attempt -eq 3 ] && fail "New Game opened no scenario selection"
done
sleep 1
settle 100,380,600,160
shot scenario_selection
if [ -n "$scenario" ]; then
  # The copied scenario is listed after the shipped one; it has one person's party already.
  selection=$(windows | head -n 1)
  selection_xy=$(geometry_of "$selection"); selection_xy=${selection_xy#*+}
  click $((${selection_xy%%+*} + 493)) $((${selection_xy#*+} + 102)) 1
  # The scenario list is a list box of the game's own (412 by 338), untitled for the window manager.
  deadline=$((SECONDS + 10))
  until windows | head -n 1 | grep -q ' 412x338+'; do
    [ $SECONDS -ge $deadline ] && fail "Change Scenario opened no scenario list"
    sleep 0.3
  done
  sleep 0.5
  list=$(geometry_of "$(windows | head -n 1)"); list=${list#*+}
  list_x=${list%%+*} list_y=${list#*+}
  click $((list_x + 120)) $((list_y + 71 + 13 + 6)) 0.6
  shot scenario_list
  expect_change 150,50,300,110 "the copied scenario was not chosen" click $((list_x + 142)) $((list_y + 285)) 2
  settle
  shot scenario_chosen
  # The leaders, one screen per party, until the main window opens with its welcome.
  for party in $(seq 1 12); do
    windows | head -n 1 | grep -q ' 346x245+' && break
    [ $party -eq 12 ] && fail "the leader screens did not lead to the main window"
    click 737 185 1.5
    settle 0,0,800,600 5
  done
  settle
  shot first_turn
fi
if [ -z "$scenario" ]; then
# The second party from Computer to Off to Human.
expect_change 170,515,240,25 "the player type did not change" click 307 526
expect_change 170,515,240,25 "the player type did not change" click 307 526
shot two_people
# The leaders, one screen per party.
for party in 1 2 3 4 5; do
  expect_change 100,40,620,160 "the leader screen did not move on (party $party)" click 737 185 1.5
  settle 100,40,620,160
  [ $party -eq 1 ] && shot leader_selection
done
# The main window opens with the first person's welcome.
sleep 2
settle
shot first_turn
fi
check_no_error_box

# Closes the messages a turn opens, one by one, photographing each kind once.
declare -A seen_boxes
dismiss_messages() {
  local deadline=$((SECONDS + 60)) top geometry
  while [ "$(window_count)" -gt 1 ]; do
    [ $SECONDS -ge $deadline ] && fail "messages kept coming, or one did not close on space"
    check_no_error_box
    top=$(windows | head -n 1)
    # A whole screen on top is not a message: the caller knows what it is.
    is_screen "$top" && return 0
    geometry=$(geometry_of "$top")
    if [ -z "${seen_boxes[$geometry]:-}" ]; then
      seen_boxes[$geometry]=1
      shot "message_${geometry%%+*}"
    fi
    local id
    id=$(echo "$top" | awk '{ print $1 }')
    # Keys go to the window under the pointer.
    xdotool mousemove $(middle_of "$top") key space
    # The status box of a round in progress takes no key: it goes when the round is over, and the
    # round's own messages may open over it meanwhile. A message that stays fails at the deadline.
    gone "$id" 3 || echo "whole game: still open after space, waiting: $top"
  done
}


# ---- The campaign screens, each used once ----------------------------------------------------
# The main window's step buttons lie in a strip along the bottom, 57 pixels apart.
step_y=558
step_strategy=82 step_activities=139 step_ads=196 step_crusaders=253 step_research=310
step_endorsers=367 step_spin=424 step_players=481 step_themes=538 step_platform=652 step_recap=709
activity_debate_prep=382 activity_back=709

# The screen on top: its id, size and place, for clicks inside it.
winner_shown=""
screen_id="" screen_x=0 screen_y=0 screen_w=0 screen_h=0 screen_name=""
take_top() {
  local line g
  line=$(windows | head -n 1)
  screen_id=$(echo "$line" | awk '{ print $1 }')
  g=$(geometry_of "$line")
  screen_w=${g%%x*}; g=${g#*x}; screen_h=${g%%+*}; g=${g#*+}; screen_x=${g%%+*}; screen_y=${g#*+}
}
in_screen() { click $((screen_x + $1)) $((screen_y + $2)) "${3:-0.8}"; }
# A rectangle given inside the screen, as the camera wants it.
screen_rect() {
  local x y w h
  IFS=, read -r x y w h <<<"$*"
  [ -n "$h" ] || { x=$1 y=$2 w=$3 h=$4; }
  echo "$((screen_x + x)),$((screen_y + y)),$w,$h"
}

# Opens a screen from the main window and photographs it; the main window must be alone before.
open_screen() {
  screen_name=$1
  dismiss_messages
  [ "$(window_count)" -eq 1 ] || fail "a window was left open behind the main window before the $1 screen"
  click "$2" "$3" 1
  local deadline=$((SECONDS + 10))
  while [ "$(window_count)" -lt 2 ]; do
    [ $SECONDS -ge $deadline ] && fail "the $1 button opened nothing"
    sleep 0.2
  done
  sleep 0.4
  check_no_error_box
  take_top
  settle "$(screen_rect 0 0 "$screen_w" "$screen_h")" 5
  shot "$1"
}
# Answers what a click on a screen asks: a list takes its first entry, a question its Yes, a
# message its OK (each by space, the pointer over it), until the screen is on top again.
answer_popups() {
  local deadline=$((SECONDS + 30)) top geometry
  sleep 0.3
  while :; do
    top=$(windows | head -n 1)
    [ "$(echo "$top" | awk '{ print $1 }')" = "$screen_id" ] && return 0
    [ $SECONDS -ge $deadline ] && fail "the $screen_name screen kept asking"
    check_no_error_box
    geometry=$(geometry_of "$top")
    if [ -z "${seen_boxes[$screen_name$geometry]:-}" ]; then
      seen_boxes[$screen_name$geometry]=1
      shot "${screen_name}_asks_${geometry%%+*}"
    fi
    # A list (a pick of one entry) takes the entry pick_row names, when the caller set one.
    if [ -n "${pick_row:-}" ] && [ "${geometry%%+*}" = 412x338 ]; then
      local at=${geometry#*+}
      click $((${at%%+*} + 120)) $((${at#*+} + 71 + 13 * pick_row + 6)) 0.4
    fi
    xdotool mousemove $(middle_of "$top") key space
    gone "$(echo "$top" | awk '{ print $1 }')" 5 || fail "$screen_name: what it asked did not close on space: $top"
  done
}
# Clicks inside the screen, answers what it asks, and fails when the rectangle stays the same.
use_screen() {
  local x=$1 y=$2 rect reason=$4 before
  rect=$(screen_rect $3)
  before=$(probe "$rect")
  in_screen "$x" "$y"
  answer_popups
  local deadline=$((SECONDS + 10))
  while [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$screen_name: $reason"
    sleep 0.3
  done
  shot "${screen_name}_used"
}
# The frame's close cross lies 32 pixels in from the right edge, less the frame's own margin.
close_screen() {
  answer_popups
  in_screen $((screen_w - 32 - ${1:-0})) 20 0.6
  gone "$screen_id" 10 || fail "the $screen_name screen did not close"
  check_no_error_box
}

campaign_tour() {
  # An ad: a new one, its focus picked (a player, then an issue), then put into production.
  open_screen ads $step_ads $step_y
  use_screen 64 69 "34,48,495,173" "the new ad shows nothing"
  use_screen 111 69 "34,224,725,57" "the ad made did not join the list"
  close_screen
  # A crusader, the first on the list.
  open_screen crusaders $step_crusaders $step_y
  use_screen 46 60 "72,40,360,50" "no crusader is being made"
  close_screen
  # A research project: an insight on the first issue.
  open_screen research $step_research $step_y
  use_screen 56 72 "30,48,260,150" "no research began"
  close_screen
  # An endorser courted.
  open_screen endorsers $step_endorsers $step_y
  use_screen 579 228 "20,90,740,170" "influencing the endorser changed nothing"
  close_screen
  # The players' screen, browsed on to the next player.
  open_screen players $step_players $step_y
  use_screen 766 186 "40,40,700,120" "the next player's sheet did not show"
  close_screen 50
  # A theme issue changed.
  open_screen themes $step_themes $step_y
  # The first issue listed may be in another slot already: the fourth is taken.
  pick_row=3 use_screen 486 82 "40,50,420,140" "the theme did not change"
  close_screen
  # A plank moved, then the spectrum of that issue.
  open_screen platform $step_platform $step_y
  use_screen 322 260 "300,240,120,40" "the plank did not move"
  local platform_id=$screen_id platform_x=$screen_x platform_y=$screen_y platform_w=$screen_w platform_h=$screen_h
  in_screen 100 269 1.2
  take_top
  [ "$screen_id" != "$platform_id" ] || fail "the issue's spectrum did not open"
  screen_name=spectrum
  settle "$(screen_rect 0 0 "$screen_w" "$screen_h")" 5
  shot spectrum
  close_screen
  screen_id=$platform_id screen_x=$platform_x screen_y=$platform_y screen_w=$platform_w screen_h=$platform_h
  screen_name=platform
  # The platform screen is wider than the display: it is centred on it, its close cross in sight.
  close_screen 50
  wait_windows 1 5 "a window was left open behind the main window after the platform screen"
  # Debate preparation, from the leader's activities.
  expect_change 0,530,800,70 "the leader's activities did not show" click $step_activities $step_y
  shot leader_activities
  open_screen debate_prep $activity_debate_prep $step_y
  use_screen 76 186 "20,40,280,200" "the debate preparation did not begin"
  in_screen 300 20 0.6
  wait_windows 1 10 "the debate preparation screen did not close"
  expect_change 0,530,800,70 "the step buttons did not come back" click $activity_back $step_y
  # The graphs and the prediction tool have no button: their keys do nothing while they are off.
  xdotool mousemove 270 230
  key g 0.8
  key p 0.8
  [ "$(window_count)" -eq 1 ] || fail "a key opened a screen that has no button"
}

# The next day: the news has stories to spin, the ad made is ready to run, and the turn summary
# tells of the day just played.
campaign_day_two() {
  open_screen turn_summary $step_recap $step_y
  xdotool mousemove $(middle_of "$(windows | head -n 1)") key space
  gone "$screen_id" 5 || fail "the turn summary did not close on space"
  open_screen spin $step_spin $step_y
  use_screen 696 203 "500,170,230,90" "spinning the story changed nothing"
  close_screen
  # The ad made yesterday is run: the strategy screen asks where, one region is chosen. Now and
  # then a production is delayed by a day (the day's summary says so): the ad screen then answers
  # that the ad is not made yet, and the people play another day before it is run.
  local ads_id ads_x ads_y ads_w ads_h slot_before attempt
  for attempt in 1 2 3; do
    open_screen ads_next_day $step_ads $step_y
    ads_id=$screen_id ads_x=$screen_x ads_y=$screen_y ads_w=$screen_w ads_h=$screen_h
    slot_before=$(probe "$(screen_rect 34,224,725,57)")
    in_screen 64 252 1.5
    take_top
    [ "$screen_id" != "$ads_id" ] || fail "running the ad asked nowhere to run it"
    [ "${screen_w}x${screen_h}" = 346x245 ] || break
    [ $attempt -eq 3 ] && fail "the ad made was still not ready to run after two more days"
    [ $attempt -eq 1 ] && shot ad_not_made_yet
    xdotool mousemove $(middle_of "$(windows | head -n 1)") key space
    gone "$screen_id" 5 || fail "the message on running the ad did not close on space"
    screen_id=$ads_id screen_x=$ads_x screen_y=$ads_y screen_w=$ads_w screen_h=$ads_h
    close_screen
    echo "whole game: the ad's production was delayed, another day played"
    play_turn
    play_turn
  done
  screen_name=ad_regions
  # Drawn in full before its rows are clicked: a click while a busy machine still paints it is lost.
  settle "$(screen_rect 0,0,$screen_w,$screen_h)" 15
  shot ad_regions
  use_screen 155 130 "440,45,200,30" "choosing a region for the ad changed nothing"
  close_screen
  screen_id=$ads_id screen_x=$ads_x screen_y=$ads_y screen_w=$ads_w screen_h=$ads_h screen_name=ads_next_day
  [ "$(probe "$(screen_rect 34,224,725,57)")" != "$slot_before" ] || fail "the ad did not run"
  shot ad_running
  close_screen
}

# The date line of the main window's player box changes with every day.
date_line=540,40,240,30
end_turn() {
  dismiss_messages
  click 763 557 0.2
  # The next person's turn (the same day) or the next day: the player box changes.
  local deadline=$((SECONDS + 60))
  while [ "$(window_count)" -le 1 ] && [ "$(probe 540,40,240,150)" = "$1" ]; do
    [ $SECONDS -ge $deadline ] && fail "ending the turn changed nothing"
    sleep 0.3
  done
  sleep 0.5
}
play_turn() {
  dismiss_messages
  local box
  box=$(probe 540,40,240,150)
  end_turn "$box"
}

saves="$HOME/Documents/Hustings - General Election/savegames"
wait_title() {
  local title=$1 seconds=$2 deadline=$((SECONDS + $2))
  until windows | grep -q "\"$title\""; do
    [ $SECONDS -ge $deadline ] && fail "no window titled \"$title\" came"
    sleep 0.3
  done
  sleep 0.5
}
open_options() {
  dismiss_messages
  click 47 17 1.2
  wait_windows 2 10 "the options button opened no options window"
}
save_game() {
  open_options
  click 402 279 1
  wait_title "Save Game As" 10
  shot save_dialog
  rm -f "$saves/Hustings.sav"
  click 650 412 1.5
  dismiss_messages
  [ -s "$saves/Hustings.sav" ] || fail "the save wrote no saved game"
}
quit_game() {
  open_options
  click 402 215 1
  wait_windows 3 10 "Quit Game asked nothing"
  shot quit_question
  click 347 373 1
  stop_program
}
load_game() {
  local attempt
  for attempt in 1 2 3; do
    click 242 459 1
    windows | grep -q '"Load Game"' && break
    sleep 2
    windows | grep -q '"Load Game"' && break
  done
  wait_title "Load Game" 10
  shot load_dialog
  type_text "Hustings.sav"
  key Return 2
  settle
}

# The count, fast: the night's fast-forward button, then its check mark now and then. While the
# count runs the check mark asks whether to leave before the end; the answer is No. Once the
# count is over the check mark closes the night, and the night shows the winners' messages and
# high-score entries of the people who reached their goals; then the start screen is back.
count_the_night() {
night_id=$(windows | head -n 1 | awk '{ print $1 }')
expect_change 520,40,260,380 "the count did not move" click 28 20 3
night_end=$((SECONDS + 900))
declare -A seen_after
asked_to_leave=""
while :; do
  [ $SECONDS -ge $night_end ] && fail "election night did not end"
  check_no_error_box
  top=$(windows | head -n 1)
  top_id=$(echo "$top" | awk '{ print $1 }')
  geometry=$(geometry_of "$top")
  if [ "$top_id" = "$night_id" ]; then
    sleep 5
    click 770 20 1.5
    asked_to_leave=1
    continue
  fi
  if [ "${geometry%%x*}" -ge 790 ]; then
    # The start screen, coming back: no key may reach it (space there starts a new game), and the
    # pointer keeps off its buttons so that New Game looks as it did at the first start.
    xdotool mousemove 400 300
    # The night's own end screens are narrower: a whole-width window once the night is gone is the
    # start screen. Beneath it only the main window may be left (at the same place, out of sight).
    # It is taken once it is drawn, as at the first start.
    if ! windows | grep -q "^ *$night_id " &&
       [ "$(windows | tail -n +2 | grep -v -c '"Hustings - General Election')" -eq 0 ] &&
       [ "$(probe 98,459 400,300 | awk '{ print (NF == 2 && $1 != $2) }')" = 1 ]; then
      sleep 1
      settle 0,440,800,160
      break
    fi
    sleep 0.5
    continue
  fi
  if [ "${geometry%%+*}" = 346x245 ] && [ -n "$asked_to_leave" ] && windows | grep -q "^ *$night_id "; then
    # Asked right after the check mark while the count runs: stay to the end.
    [ -z "${leave_question_shot:-}" ] && { shot leave_night_question; leave_question_shot=1; }
    asked_to_leave=""
    click 452 373 1
    continue
  fi
  asked_to_leave=""
  if [ -z "${seen_after[$geometry]:-}" ]; then
    seen_after[$geometry]=1
    windows | grep -q "^ *$night_id " && shot "night_message_${geometry%%+*}" || shot "after_the_night_${geometry%%+*}"
  fi
  if [ "${geometry%%+*}" = 346x245 ]; then
    xdotool mousemove $(middle_of "$top") key space
  else
    # A screen of the night's end (a winner's message, the high-score table): its close cross.
    take_top
    [ "${geometry%%+*}" = 652x511 ] && winner_shown=1
    in_screen $((screen_w - 32)) 20 0.4
  fi
  gone "$top_id" 5 || { xdotool mousemove $(middle_of "$top") key space; gone "$top_id" 3; } ||
    fail "a window of the night's end did not close: $top"
done
echo "whole game: the night is over"
shot start_after_the_night
}

look_at_high_scores() {
# The high scores from the start screen, with the night's entries when they were good enough.
scores="$HOME/Documents/Hustings - General Election/highscore.xml"
if [ -s "$scores" ]; then
  echo "whole game: the high-score table the night wrote:"
  grep -o -E 'name="[^"]*"|<name>[^<]*' "$scores" | head -n 10
else
  echo "whole game: no score of the night was good enough for the table"
fi
expect_change 0,0,800,600 "High Scores opened nothing" click 386 459 2
shot high_scores
}

# Ends turns until election night's screen comes (at most the given number of turns), a
# photograph every so many turns.
play_to_election_night() {
  local most=$1 every=$2 turns=0
  while :; do
    play_turn
    turns=$((turns + 1))
    top_is_screen && break
    [ $turns -gt "$most" ] && fail "the campaign did not reach election night"
    [ $((turns % every)) -eq 0 ] && shot "campaign_turn_$turns"
  done
  echo "whole game: election night after $turns turns"
}

if [ -n "$scenario" ]; then
  # The generated country: its turns to election night, fewer screens on the way.
  play_to_election_night 80 10
  settle
  shot election_night
  check_no_error_box
  count_the_night
  [ -n "$winner_shown" ] || fail "the person's party reached its goal, but no winner's message came"
  look_at_high_scores
  [ -s "$scores" ] || fail "the person's party reached its goal, but the night wrote no high score"
  echo "whole game: passed"
  exit 0
fi
campaign_tour
play_turn
settle
shot second_person
play_turn
shot second_day
campaign_day_two
save_game
shot saved
quit_game

start_program
shot start_again
load_game
shot loaded
check_no_error_box

# The rest of the campaign, both people ending their turns, up to election night.
play_to_election_night 120 20
shot election_night
[ -n "${WHOLE_GAME_KEEP:-}" ] && exit 0

count_the_night
look_at_high_scores
echo "whole game: passed"
