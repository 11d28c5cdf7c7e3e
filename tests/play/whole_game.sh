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
# It needs Xvfb and xdotool (Debian: xvfb, xdotool).
#
# The run never waits on the clock: every click and key is followed by a wait for what it should
# change (a window that comes or goes, a title, the pixels of a part of the screen), with a
# deadline that fails the run and names the step. The camera is one process for the whole run,
# asked through a pipe, so looking at the screen costs a few milliseconds.
set -uo pipefail

program_folder=$1
review=$2
camera=$3
scenario=${4:-}
mkdir -p "$review"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "whole game: skipped, $tool is missing (scripts/install-deps installs it)"; exit 77; }
done

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
camera_pid=""
shot_prefix=play${scenario:+_$(basename "$scenario")}
run_started=$SECONDS

finish() {
  # For a look at where a run stopped: leave the display and the program up.
  [ -n "${WHOLE_GAME_KEEP:-}" ] && { echo "whole game: left running on $DISPLAY, home $HOME"; return; }
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$camera_pid" ] && kill "$camera_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "whole game: FAILED after $((SECONDS - run_started)) s: $*"
  if [ -n "$camera_pid" ] && kill -0 "$camera_pid" 2>/dev/null; then
    shot failure
    echo "whole game: the windows open:"
    windows
  fi
  [ -f "$work/game.log" ] && { echo "whole game: the program printed:"; cat "$work/game.log"; }
  [ -s "$work/camera.log" ] && { echo "whole game: the camera printed:"; cat "$work/camera.log"; }
  exit 1
}

# A display of our own, the size of the game's windows: the server picks a free number and
# writes it once it takes connections, so runs side by side never share one.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 30))
until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
  kill -0 "$xvfb_pid" 2>/dev/null || { xvfb_pid=""; echo "whole game: no virtual display could be started"; exit 1; }
  [ $SECONDS -ge $deadline ] && { echo "whole game: the virtual display did not come up"; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -n 1 "$work/display")"
# The player's folders (documents, saved games, options, high scores) live in a home of the run's own.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/Documents" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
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

# ---- Looking at the screen ------------------------------------------------------------------
coproc CAMERA { exec "$camera" 2>>"$work/camera.log"; }
camera_pid=$CAMERA_PID
# The coprocess's own descriptors are not passed to subshells (a pipeline's parts): copies are.
exec {camera_in}>&"${CAMERA[1]}" {camera_out}<&"${CAMERA[0]}"
# One command to the camera, its one-line answer on standard output.
ask() {
  local answer
  echo "$*" >&"$camera_in" && read -r answer <&"$camera_out" || { echo "camera stopped"; return 1; }
  echo "$answer"
}
# The program's mapped windows, top of the stack first: "id WxH+X+Y "title"". The whole answer
# is read before any of it is printed, so a reader that stops early leaves none of it behind.
windows() {
  local line all=""
  echo windows >&"$camera_in" || return 1
  while read -r line <&"$camera_out"; do
    [ "$line" = end ] && { printf '%s' "$all"; return 0; }
    all+="$line"$'\n'
  done
  return 1
}
[ "$(ask probe 0,0)" != "camera stopped" ] || fail "the camera could not look at the display"

step=0
shot() {
  step=$((step + 1))
  ask shot "$(printf '%s/%s_%02d_%s.png' "$review" "$shot_prefix" "$step" "$1")" >/dev/null
}
probe() { ask probe "$@"; }
top_window() { windows | head -n 1; }
window_count() { windows | wc -l; }
id_of() { echo "$1" | awk '{ print $1 }'; }
# Waits up to the given seconds for a window to go; false when it stays.
gone() {
  local deadline=$((SECONDS + $2))
  while windows | grep -q "^$1 "; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.02
  done
}
# A window as wide as the screen is one of the game's screens, not a message.
is_screen() { echo "$1" | grep -q -E ' (79[0-9]|8[0-9][0-9])x[0-9]+\+'; }
# "WxH+X+Y" of a window line, and the point in its middle.
geometry_of() { echo "$1" | grep -o -E '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -n 1; }
# "WxH+X+Y" as the camera's "x,y,w,h".
geometry_to_rect() {
  local g=$1 w h x y
  w=${g%%x*}; g=${g#*x}; h=${g%%+*}; g=${g#*+}; x=${g%%+*}; y=${g#*+}
  echo "$x,$y,$w,$h"
}
middle_of() {
  local g w h x y
  g=$(geometry_of "$1"); w=${g%%x*}; g=${g#*x}; h=${g%%+*}; g=${g#*+}; x=${g%%+*}; y=${g#*+}
  echo "$((x + w / 2)) $((y + h / 2))"
}
is_main_window() { echo "$1" | grep -q '"Hustings - General Election'; }
top_is_screen() { local top; top=$(top_window); is_screen "$top" && ! is_main_window "$top"; }

# A press and a release, as a hand clicks; what the click changes is the caller's to wait for.
click() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.05 mouseup 1; }
key() { xdotool key "$1"; }
# A key to the window on top, the pointer over it (keys go to the window under the pointer).
key_on() { xdotool mousemove $(middle_of "$1") key "$2"; }
type_text() { xdotool type --delay 20 "$1"; }

# Waits until a rectangle ("x,y,w,h") shows other pixels than the digest given; fails after the
# given seconds with the given reason.
wait_change_from() {
  local rect=$1 before=$2 seconds=$3 reason=$4
  [ "$(ask change "$seconds" "$rect" "$before")" != timeout ] || fail "$reason"
}
# Runs a command (a click, a key) and fails when the rectangle it should change stays the same.
expect_change() {
  local rect=$1 reason=$2 before
  shift 2
  before=$(probe "$rect")
  "$@"
  wait_change_from "$rect" "$before" 10 "$reason"
}
# Waits until a rectangle has held still for a moment (the camera's settling time): a screen that
# is still being drawn or animated is not photographed or clicked yet. A screen that never holds
# still is taken as it is at the deadline.
settle() { ask still "${2:-20}" "${1:-0,0,800,600}" >/dev/null; }
# Waits until the program has handled everything sent to it so far and waits for input again
# (the camera pings it through its window on top); fails when it stops answering.
idle() {
  local deadline=$((SECONDS + ${1:-60})) top
  while :; do
    top=$(top_window)
    # A window that goes while it is asked gives no answer: ask the next one on top.
    [ -n "$top" ] && [ "$(ask idle "$(id_of "$top")" 5)" = idle ] && return 0
    [ $SECONDS -ge $deadline ] && fail "the program stopped answering"
    sleep 0.02
  done
}
# Waits for a window count, or fails.
wait_windows() {
  local want=$1 deadline=$((SECONDS + $2)) reason=$3
  while [ "$(window_count)" -ne "$want" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason (windows: $(window_count), wanted $want)"
    sleep 0.02
  done
}
# Waits until the window on top is another than the one given, or fails.
wait_top_other_than() {
  local id=$1 deadline=$((SECONDS + $2)) reason=$3
  while [ "$(id_of "$(top_window)")" = "$id" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.02
  done
}
wait_title() {
  local title=$1 deadline=$((SECONDS + $2))
  until windows | grep -q "\"$title\""; do
    [ $SECONDS -ge $deadline ] && fail "no window titled \"$title\" came"
    sleep 0.02
  done
}
# The message boxes say what they are in their window titles; an error's title says so.
check_no_error_box() {
  local titles
  titles=$(windows | grep -i -E '"(File Error|Error[^"]*|Internal Error)"' || true)
  [ -z "$titles" ] || fail "an error message is open: $titles"
}
# The start screen is a whole-screen window of its own, untitled for the window manager (the
# main window, under it, carries the game's title; the splash is 500 by 300). It is drawn once its
# New Game button stands out from the picture above it (a window is plain until its first
# painting, and that comes late on a busy machine).
is_start_screen() { echo "$1" | grep -q ' 800x600+0+0 ' && ! is_main_window "$1"; }
start_screen_drawn() { [ "$(probe 98,459 400,300 | awk '{ print (NF == 2 && $1 != $2) }')" = 1 ]; }
# The start screen on top, alone but for the main window under it, and drawn.
start_screen_ready() {
  local all
  all=$(windows) || return 1
  is_start_screen "$(echo "$all" | head -n 1)" || return 1
  [ "$(echo "$all" | tail -n +2 | grep -v -c '"Hustings - General Election')" -eq 0 ] || return 1
  start_screen_drawn
}

start_program() {
  (cd "$program_folder" && QT_QPA_PLATFORM=xcb exec ./hustings >>"$work/game.log" 2>&1 {camera_in}>&- {camera_out}<&-) &
  game_pid=$!
  # The splash, then the start screen.
  local deadline=$((SECONDS + 30))
  until windows | grep -q '"Hustings - General Election'; do
    [ $SECONDS -ge $deadline ] && fail "the program showed no window"
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before it showed a window"
    sleep 0.05
  done
  # The main window shows first, then the splash over it, then the start screen in a window of
  # its own once the splash is gone: the start screen is ready once it is on top and drawn.
  deadline=$((SECONDS + 60))
  until start_screen_ready; do
    [ $SECONDS -ge $deadline ] && fail "the start screen was never drawn (windows: $(windows | tr '\n' ';'))"
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before its start screen"
    sleep 0.05
  done
  settle 0,440,800,160
}

stop_program() {
  local deadline=$((SECONDS + 15))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "the program did not end when asked to quit"
    sleep 0.05
  done
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# The set-up screen, then the leader screens, one a party; after the last of them the main window
# opens with its welcome message (346 by 245) on top. Waits until one of the two is on top, held
# still and the program waits for input, and sets leader_top to which ("screen" or "welcome"), so
# that a failure on the way ends the run (not a subshell): a click that comes
# while a busy machine still draws the screen is lost, and one that comes as the welcome opens
# lands beside it.
leader_screen_or_welcome() {
  local deadline=$((SECONDS + 60)) top
  while :; do
    top=$(top_window)
    if [ -n "$top" ] && ! is_main_window "$top"; then
      idle
      settle "$(geometry_to_rect "$(geometry_of "$top")")" 10
      # What was on top may have gone meanwhile: look again.
      if [ "$(id_of "$(top_window)")" = "$(id_of "$top")" ]; then
        echo "$top" | grep -q ' 346x245+' && leader_top=welcome || leader_top=screen
        return 0
      fi
    fi
    [ $SECONDS -ge $deadline ] && fail "neither the leader screen of party $1 nor the welcome came (windows: $(windows | tr '\n' ';'))"
    sleep 0.02
  done
}
# Moves on from a leader screen (its Next button) and waits until the rectangle changes or the
# welcome opens.
next_leader_screen() {
  local rect=$1 party=$2 before deadline
  before=$(probe "$rect")
  click 737 185
  deadline=$((SECONDS + 30))
  while [ "$(probe "$rect")" = "$before" ] && ! top_window | grep -q ' 346x245+'; do
    [ $SECONDS -ge $deadline ] && fail "the leader screen did not move on (party $party; windows: $(windows | tr '\n' ';'))"
    sleep 0.02
  done
}

# ---- The start screen and a new game ---------------------------------------------------------
start_program
shot start_screen
check_no_error_box

# A click that comes while the program is still busy drawing is lost: click again then.
for attempt in 1 2 3; do
  click 98 459
  deadline=$((SECONDS + 6))
  while [ "$(window_count)" -lt 2 ] && [ $SECONDS -lt $deadline ]; do sleep 0.02; done
  [ "$(window_count)" -ge 2 ] && break
  [ $attempt -eq 3 ] && fail "New Game opened no scenario selection"
done
settle 100,380,600,160
shot scenario_selection
if [ -n "$scenario" ]; then
  # The copied scenario is listed after the shipped one; it has one person's party already.
  selection=$(top_window)
  selection_xy=$(geometry_of "$selection"); selection_xy=${selection_xy#*+}
  click $((${selection_xy%%+*} + 493)) $((${selection_xy#*+} + 102))
  # The scenario list is a list box of the game's own (412 by 338), untitled for the window manager.
  deadline=$((SECONDS + 10))
  until top_window | grep -q ' 412x338+'; do
    [ $SECONDS -ge $deadline ] && fail "Change Scenario opened no scenario list"
    sleep 0.02
  done
  list=$(geometry_of "$(top_window)"); list=${list#*+}
  list_x=${list%%+*} list_y=${list#*+}
  settle "$list_x,$list_y,412,338"
  expect_change "$list_x,$list_y,412,338" "the second scenario of the list could not be picked" \
    click $((list_x + 120)) $((list_y + 71 + 13 + 6))
  settle "$list_x,$list_y,412,338"
  shot scenario_list
  expect_change 150,50,300,110 "the copied scenario was not chosen" click $((list_x + 142)) $((list_y + 285))
  settle
  shot scenario_chosen
  # The leaders, one screen per party, until the main window opens with its welcome.
  for party in $(seq 1 12); do
    leader_screen_or_welcome "$party"
    [ "$leader_top" = welcome ] && break
    [ $party -eq 12 ] && fail "the leader screens did not lead to the main window"
    next_leader_screen 0,0,800,600 "$party"
  done
  shot first_turn
fi
if [ -z "$scenario" ]; then
# The second party from Computer to Off to Human.
expect_change 170,515,240,25 "the player type did not change" click 307 526
expect_change 170,515,240,25 "the player type did not change" click 307 526
settle 170,515,240,25
shot two_people
# The leaders, one screen per party.
for party in 1 2 3 4 5; do
  # The first click is the set-up screen's, on the same button.
  leader_screen_or_welcome "$party"
  [ "$leader_top" = welcome ] &&
    fail "the main window opened before the leader screen of party $party"
  next_leader_screen 100,40,620,160 "$party"
  # The leader's lines come in one by one: the first screen is photographed once they are all in.
  [ $party -eq 1 ] && { settle 100,40,620,160; shot leader_selection; }
done
# The main window opens with the first person's welcome.
deadline=$((SECONDS + 30))
until top_window | grep -q ' 346x245+'; do
  [ $SECONDS -ge $deadline ] && fail "the main window opened with no welcome"
  sleep 0.02
done
settle
shot first_turn
fi
check_no_error_box

# Closes the messages a turn opens, one by one, photographing each kind once. Done once the main
# window is alone and the program waits for input: a message it was about to open is open by then.
declare -A seen_boxes
dismiss_messages() {
  local deadline=$((SECONDS + 60)) top geometry id
  while :; do
    [ $SECONDS -ge $deadline ] && fail "messages kept coming, or one did not close on space"
    top=$(top_window)
    if [ "$(window_count)" -le 1 ] || is_main_window "$top"; then
      idle
      top=$(top_window)
      { [ "$(window_count)" -le 1 ] || is_main_window "$top"; } && return 0
      continue
    fi
    check_no_error_box
    # A whole screen on top is not a message: the caller knows what it is.
    is_screen "$top" && return 0
    geometry=$(geometry_of "$top")
    if [ -z "${seen_boxes[$geometry]:-}" ]; then
      seen_boxes[$geometry]=1
      settle "$(geometry_to_rect "$geometry")" 5
      shot "message_${geometry%%+*}"
    fi
    id=$(id_of "$top")
    key_on "$top" space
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

# The leader's command points, energy and money, and the line of help under the strip.
leader_panels=630,70,150,100
help_line=0,578,540,20
# Moves the pointer from one control onto another and fails when the help line stays the same:
# each has help of its own.
expect_hover_help() {
  local from_x=$1 from_y=$2 x=$3 y=$4 rect=$5 reason=$6 before
  xdotool mousemove "$from_x" "$from_y"
  idle
  before=$(probe "$rect")
  xdotool mousemove "$x" "$y"
  wait_change_from "$rect" "$before" 10 "$reason"
}
# What the panels showed before a paid action: a screen used must change them once it closes.
panels_before=""
note_panels() { panels_before=$(probe $leader_panels); }
expect_panels_changed() {
  wait_change_from $leader_panels "$panels_before" 10 "$1 left the command points, energy and money as they were"
}

# The screen on top: its id, size and place, for clicks inside it.
winner_shown=""
screen_id="" screen_x=0 screen_y=0 screen_w=0 screen_h=0 screen_name=""
take_top() {
  local line g
  line=$(top_window)
  screen_id=$(id_of "$line")
  g=$(geometry_of "$line")
  screen_w=${g%%x*}; g=${g#*x}; screen_h=${g%%+*}; g=${g#*+}; screen_x=${g%%+*}; screen_y=${g#*+}
}
in_screen() { click $((screen_x + $1)) $((screen_y + $2)); }
# A rectangle given inside the screen, as the camera wants it.
screen_rect() {
  local x y w h
  IFS=, read -r x y w h <<<"$*"
  [ -n "$h" ] || { x=$1 y=$2 w=$3 h=$4; }
  echo "$((screen_x + x)),$((screen_y + y)),$w,$h"
}
whole_screen_rect() { screen_rect 0 0 "$screen_w" "$screen_h"; }

# Opens a screen from the main window and photographs it; the main window must be alone before.
open_screen() {
  screen_name=$1
  dismiss_messages
  [ "$(window_count)" -eq 1 ] || fail "a window was left open behind the main window before the $1 screen"
  click "$2" "$3"
  wait_windows 2 10 "the $1 button opened nothing"
  check_no_error_box
  take_top
  settle "$(whole_screen_rect)" 5
  shot "$1"
}
# Answers what a click on a screen asks: a list takes its first entry, a question its Yes, a
# message its OK (each by space, the pointer over it), until the screen is on top again and the
# program waits for input.
answer_popups() {
  local deadline=$((SECONDS + 30)) top geometry id
  while :; do
    top=$(top_window)
    id=$(id_of "$top")
    if [ "$id" = "$screen_id" ]; then
      idle
      [ "$(id_of "$(top_window)")" = "$screen_id" ] && return 0
      continue
    fi
    [ $SECONDS -ge $deadline ] && fail "the $screen_name screen kept asking"
    check_no_error_box
    geometry=$(geometry_of "$top")
    settle "$(geometry_to_rect "$geometry")" 5
    if [ -z "${seen_boxes[$screen_name$geometry]:-}" ]; then
      seen_boxes[$screen_name$geometry]=1
      shot "${screen_name}_asks_${geometry%%+*}"
    fi
    # A list (a pick of one entry) takes the entry pick_row names, when the caller set one.
    if [ -n "${pick_row:-}" ] && [ "${geometry%%+*}" = 412x338 ]; then
      local at=${geometry#*+}
      expect_change "$(geometry_to_rect "$geometry")" "$screen_name: the list's entry $pick_row could not be picked" \
        click $((${at%%+*} + 120)) $((${at#*+} + 71 + 13 * pick_row + 6))
    fi
    key_on "$top" space
    gone "$id" 5 || fail "$screen_name: what it asked did not close on space: $top"
  done
}
# Clicks inside the screen, answers what it asks, and fails when the rectangle stays the same.
use_screen() {
  local x=$1 y=$2 rect reason=$4 before
  rect=$(screen_rect $3)
  before=$(probe "$rect")
  in_screen "$x" "$y"
  # The click changes the rectangle, or asks something first.
  local deadline=$((SECONDS + 10))
  while [ "$(id_of "$(top_window)")" = "$screen_id" ] && [ "$(probe "$rect")" = "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "$screen_name: $reason"
    sleep 0.02
  done
  answer_popups
  wait_change_from "$rect" "$before" 10 "$screen_name: $reason"
  shot "${screen_name}_used"
}
# The frame's close cross lies 32 pixels in from the right edge, less the frame's own margin.
close_screen() {
  answer_popups
  in_screen $((screen_w - 32 - ${1:-0})) 20
  gone "$screen_id" 10 || fail "the $screen_name screen did not close"
  check_no_error_box
}

campaign_tour() {
  # Each step of the strip says what it does under the strip when the pointer is on it.
  dismiss_messages
  expect_hover_help $step_ads $step_y $step_research $step_y $help_line "the research step showed no help"
  expect_hover_help $step_research $step_y $step_ads $step_y $help_line "the ads step showed no help"
  # An ad: a new one, its focus picked (a player, then an issue), then put into production.
  note_panels
  open_screen ads $step_ads $step_y
  use_screen 64 69 "34,48,495,173" "the new ad shows nothing"
  use_screen 111 69 "34,224,725,57" "the ad made did not join the list"
  close_screen
  expect_panels_changed "an ad put into production"
  # A crusader, the first on the list.
  note_panels
  open_screen crusaders $step_crusaders $step_y
  use_screen 46 60 "72,40,360,50" "no crusader is being made"
  close_screen
  expect_panels_changed "a crusader made"
  # A research project: an insight on the first issue.
  note_panels
  open_screen research $step_research $step_y
  use_screen 56 72 "30,48,260,150" "no research began"
  close_screen
  expect_panels_changed "a research project begun"
  # An endorser courted (with the party's influence points, shown on the screen itself).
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
  # A plank's arrows say what they do on the screen's help line.
  expect_hover_help $((screen_x + 100)) $((screen_y + 269)) $((screen_x + 400)) $((screen_y + 259)) \
    "$(screen_rect 60,536,780,20)" "the plank's arrow showed no help"
  note_panels
  use_screen 322 260 "300,240,120,40" "the plank did not move"
  local platform_id=$screen_id platform_x=$screen_x platform_y=$screen_y platform_w=$screen_w platform_h=$screen_h
  in_screen 100 269
  wait_top_other_than "$platform_id" 10 "the issue's spectrum did not open"
  take_top
  screen_name=spectrum
  settle "$(whole_screen_rect)" 5
  shot spectrum
  close_screen
  screen_id=$platform_id screen_x=$platform_x screen_y=$platform_y screen_w=$platform_w screen_h=$platform_h
  screen_name=platform
  # The platform screen is wider than the display: it is centred on it, its close cross in sight.
  close_screen 50
  wait_windows 1 5 "a window was left open behind the main window after the platform screen"
  expect_panels_changed "a plank moved"
  # Debate preparation, from the leader's activities.
  expect_change 0,530,800,70 "the leader's activities did not show" click $step_activities $step_y
  settle 0,530,800,70
  shot leader_activities
  open_screen debate_prep $activity_debate_prep $step_y
  use_screen 76 186 "20,40,280,200" "the debate preparation did not begin"
  in_screen 300 20
  wait_windows 1 10 "the debate preparation screen did not close"
  # The graphs and the prediction tool have no button: their keys do nothing while they are off.
  # The Back button after them shows that both keys have been taken by then.
  xdotool mousemove 270 230
  key g
  key p
  local strip
  strip=$(probe 0,530,800,70)
  click $activity_back $step_y
  if [ "$(ask change 10 0,530,800,70 "$strip")" = timeout ]; then
    [ "$(window_count)" -eq 1 ] || fail "a key opened a screen that has no button"
    fail "the step buttons did not come back"
  fi
  settle
  [ "$(window_count)" -eq 1 ] || fail "a key opened a screen that has no button"
}

# The map above its view buttons (their pictures change under the pointer), the ads view's button
# over the map, and a point of the sea, where a click selects the whole country.
map_above_buttons=22,41,499,343
ads_view_x=82 ads_view_y=401
sea_x=22 sea_y=41
# The view button's click reaches the map under it too: the sea's click then selects the whole
# country again, as the turn began.
select_nation() {
  click $sea_x $sea_y
  idle
  settle $map_above_buttons
}

# The next day: the news has stories to spin, the ad made is ready to run, and the turn summary
# tells of the day just played.
campaign_day_two() {
  open_screen turn_summary $step_recap $step_y
  key_on "$(top_window)" space
  gone "$screen_id" 5 || fail "the turn summary did not close on space"
  open_screen spin $step_spin $step_y
  use_screen 696 203 "500,170,230,90" "spinning the story changed nothing"
  close_screen
  # The ad made yesterday is run: the strategy screen asks where, one region is chosen. Now and
  # then a production is delayed by a day (the day's summary says so): the ad screen then answers
  # that the ad is not made yet, and the people play another day before it is run.
  local ads_id ads_x ads_y ads_w ads_h slot_before attempt map_before
  # The ads view is on while the ad is run: the map shows its bar once it runs.
  dismiss_messages
  expect_change $map_above_buttons "the ads view changed nothing on the map" click $ads_view_x $ads_view_y
  select_nation
  for attempt in 1 2 3; do
    dismiss_messages
    map_before=$(ask still 10 $map_above_buttons)
    open_screen ads_next_day $step_ads $step_y
    ads_id=$screen_id ads_x=$screen_x ads_y=$screen_y ads_w=$screen_w ads_h=$screen_h
    slot_before=$(probe "$(screen_rect 34,224,725,57)")
    in_screen 64 252
    wait_top_other_than "$ads_id" 10 "running the ad asked nowhere to run it"
    take_top
    [ "${screen_w}x${screen_h}" = 346x245 ] || break
    [ $attempt -eq 3 ] && fail "the ad made was still not ready to run after two more days"
    settle "$(whole_screen_rect)" 5
    [ $attempt -eq 1 ] && shot ad_not_made_yet
    key_on "$(top_window)" space
    gone "$screen_id" 5 || fail "the message on running the ad did not close on space"
    screen_id=$ads_id screen_x=$ads_x screen_y=$ads_y screen_w=$ads_w screen_h=$ads_h
    close_screen
    echo "whole game: the ad's production was delayed, another day played"
    play_turn
    play_turn
  done
  screen_name=ad_regions
  # Drawn in full before its rows are clicked: a click while a busy machine still paints it is lost.
  settle "$(whole_screen_rect)" 15
  shot ad_regions
  use_screen 155 130 "440,45,200,30" "choosing a region for the ad changed nothing"
  close_screen
  screen_id=$ads_id screen_x=$ads_x screen_y=$ads_y screen_w=$ads_w screen_h=$ads_h screen_name=ads_next_day
  wait_change_from "$(screen_rect 34,224,725,57)" "$slot_before" 10 "the ad did not run"
  settle "$(whole_screen_rect)" 5
  shot ad_running
  close_screen
  # The person's party has a bar over the region where its ad now runs.
  wait_change_from $map_above_buttons "$map_before" 10 "the ads view shows no bar for the ad now running"
  settle
  shot ads_view_bars
  expect_change $map_above_buttons "the ads view did not switch off" click $ads_view_x $ads_view_y
  select_nation
}

# The player box (the date line and the leader) changes with every turn: the next person's on the
# same day, or the next day.
player_box=540,40,240,150
# The main window must be alone before (dismiss_messages).
end_turn() {
  local box main
  box=$(probe $player_box)
  main=$(id_of "$(top_window)")
  click 763 557
  local deadline=$((SECONDS + 60))
  while [ "$(id_of "$(top_window)")" = "$main" ] && [ "$(probe $player_box)" = "$box" ]; do
    [ $SECONDS -ge $deadline ] && fail "ending the turn changed nothing"
    sleep 0.02
  done
}
play_turn() {
  dismiss_messages
  end_turn
}

# ---- A crusader directed, and a private poll ordered -----------------------------------------
# The step strip without the help line under it, and the portrait in the player box: a directed
# crusader takes both, its activities in the strip and its plate in the portrait's place.
strip_buttons=0,530,800,46
portrait=543,76,75,87
# The crusaders screen's first row: its flag (shown once the row holds a crusader) and its work.
crusader_flag=34,104,32,32 crusader_row_work=112,99,330,14
# An empty row's place for the flag, to tell a row with a crusader from one without.
crusader_no_flag=34,312,32,32
activity_barnstorm=202 activity_back_crusader=709
# Waits until a rectangle shows the pixels of the digest given, or fails with the reason given.
wait_shows() {
  local rect=$1 digest=$2 deadline=$((SECONDS + $3)) reason=$4
  until [ "$(probe "$rect")" = "$digest" ]; do
    [ $SECONDS -ge $deadline ] && fail "$reason"
    sleep 0.02
  done
}
# Waits until the crusaders screen is back on top, answering what comes before it (a crusader's
# work is told in a message), and takes it as the screen.
crusaders_screen_back() {
  local deadline=$((SECONDS + 15)) top photo=${2:-}
  while :; do
    [ $SECONDS -ge $deadline ] && fail "$1: the crusaders screen did not come back"
    check_no_error_box
    top=$(top_window)
    if echo "$top" | grep -q ' 508x390+'; then
      take_top
      screen_name=crusaders
      answer_popups
      settle "$(whole_screen_rect)" 5
      return 0
    fi
    if ! is_main_window "$top" && [ -n "$top" ]; then
      settle "$(geometry_to_rect "$(geometry_of "$top")")" 5
      [ -n "$photo" ] && { shot "$photo"; photo=""; }
      key_on "$top" space
      gone "$(id_of "$top")" 5 || fail "$1: the message did not close on space: $top"
      continue
    fi
    sleep 0.02
  done
}
# The crusader made on the first day, once it is ready (its person's next days are played until
# then): its flag on the crusaders screen hands it the strip and the portrait; Barnstorm sets its
# work and brings its screen back with the work on its row; picked again, Back gives the strip's
# steps and the leader's portrait back.
direct_crusader() {
  local day leader steps plate directed row
  for day in 1 2 3 4; do
    dismiss_messages
    leader=$(probe $portrait)
    steps=$(probe $strip_buttons)
    open_screen crusaders_later $step_crusaders $step_y
    [ "$(probe "$(screen_rect $crusader_flag)")" != "$(probe "$(screen_rect $crusader_no_flag)")" ] && break
    [ $day -eq 4 ] && fail "the crusader made on the first day was still not ready days later"
    close_screen
    echo "whole game: the crusader is not ready yet, another day played"
    play_turn
    play_turn
  done
  row=$(probe "$(screen_rect $crusader_row_work)")
  in_screen 50 120
  gone "$screen_id" 10 || fail "the crusader's flag did not close the crusaders screen"
  wait_change_from $strip_buttons "$steps" 10 "the directed crusader's activities did not take the strip"
  wait_change_from $portrait "$leader" 10 "the directed crusader's plate did not take the leader's portrait"
  settle
  shot crusader_directed
  directed=$(probe $strip_buttons)
  plate=$(probe $portrait)
  # Barnstorm: its work is set, the strip has its steps again and its screen comes back.
  click $activity_barnstorm $step_y
  crusaders_screen_back "barnstorming" crusader_barnstorming_message
  wait_change_from "$(screen_rect $crusader_row_work)" "$row" 10 "barnstorming did not show on the crusader's row"
  wait_change_from $strip_buttons "$directed" 10 "after barnstorming the strip kept the crusader's activities"
  shot crusader_barnstorming
  # Picked again, then Back.
  in_screen 50 120
  gone "$screen_id" 10 || fail "the crusader's flag did not close the crusaders screen a second time"
  wait_shows $portrait "$plate" 10 "the crusader picked again did not put its plate in the portrait's place"
  click $activity_back_crusader $step_y
  crusaders_screen_back "back from the crusader's activities"
  close_screen
  wait_windows 1 5 "a window was left open behind the main window after the crusaders screen"
  wait_change_from $strip_buttons "$directed" 10 "Back left the crusader's activities in the strip"
  wait_shows $portrait "$leader" 10 "Back did not bring the leader's portrait back"
  settle
  shot crusader_back
}

# The poll rows' change column, right of where a day's change ends (a few characters at most):
# empty until a private national poll puts the public figure in brackets after each change.
poll_brackets=700,428,27,68
poll_brackets_before=""
# The polls button over the map (hidden while the strip holds activities), and the screen's Yes.
polls_x=262 polls_y=401 polls_yes_x=111 polls_yes_y=195
# The polls screen, from its button over the map, orders a private national poll (a Monday or the
# campaign's first day): two messages say so, the screen closes and the command point is spent.
order_private_poll() {
  dismiss_messages
  poll_brackets_before=$(ask still 10 $poll_brackets)
  note_panels
  open_screen polls $polls_x $polls_y
  local polls=$screen_id told=0 top id deadline=$((SECONDS + 20))
  in_screen $polls_yes_x $polls_yes_y
  while windows | grep -q "^$polls "; do
    [ $SECONDS -ge $deadline ] && fail "ordering the private poll did not close the polls screen (messages: $told)"
    check_no_error_box
    top=$(top_window)
    id=$(id_of "$top")
    if [ -n "$top" ] && [ "$id" != "$polls" ] && ! is_main_window "$top"; then
      settle "$(geometry_to_rect "$(geometry_of "$top")")" 5
      told=$((told + 1))
      shot "private_poll_ordered_$told"
      key_on "$top" space
      gone "$id" 5 || fail "a message on ordering the private poll did not close on space: $top"
      continue
    fi
    sleep 0.02
  done
  [ $told -eq 2 ] || fail "ordering the private poll told $told messages, not that it is ordered and what it shows"
  check_no_error_box
  expect_panels_changed "a private poll ordered"
}
# The next public poll day takes the private poll too: from then on the person's poll rows show
# the public figure in brackets. Each day of that person's is looked at, a week at most.
expect_private_poll_brackets() {
  local day
  for day in 1 2 3 4 5 6 7; do
    dismiss_messages
    if [ "$(ask still 10 $poll_brackets)" != "$poll_brackets_before" ]; then
      settle
      shot private_poll_brackets
      return 0
    fi
    echo "whole game: no private poll yet, another day played"
    play_turn
    play_turn
  done
  fail "the private poll's public figures did not show in brackets beside the poll rows within a week"
}

saves="$HOME/Documents/Hustings - General Election/savegames"
open_options() {
  dismiss_messages
  click 47 17
  wait_windows 2 10 "the options button opened no options window"
  settle
}
save_game() {
  open_options
  click 402 279
  wait_title "Save Game As" 10
  settle
  shot save_dialog
  rm -f "$saves/Hustings.sav"
  local dialog
  dialog=$(id_of "$(windows | grep '"Save Game As"' | head -n 1)")
  click 650 412
  gone "$dialog" 10 || fail "the save dialog did not close on Save"
  dismiss_messages
  [ -s "$saves/Hustings.sav" ] || fail "the save wrote no saved game"
}
quit_game() {
  open_options
  click 402 215
  wait_windows 3 10 "Quit Game asked nothing"
  settle
  shot quit_question
  click 347 373
  stop_program
}
load_game() {
  local attempt deadline
  for attempt in 1 2 3; do
    click 242 459
    deadline=$((SECONDS + 3))
    until windows | grep -q '"Load Game"' || [ $SECONDS -ge $deadline ]; do sleep 0.02; done
    windows | grep -q '"Load Game"' && break
  done
  wait_title "Load Game" 10
  settle
  shot load_dialog
  local dialog
  dialog=$(id_of "$(windows | grep '"Load Game"' | head -n 1)")
  type_text "Hustings.sav"
  key Return
  gone "$dialog" 10 || fail "the load dialog did not close on Return"
  # The loaded game's main window takes the start screen's place, a message of its own on top.
  deadline=$((SECONDS + 30))
  until top_window | grep -q -E ' 346x245\+|"Hustings - General Election'; do
    [ $SECONDS -ge $deadline ] && fail "the saved game did not open"
    sleep 0.02
  done
  settle
}

# The count, fast: the night's fast-forward button, then its check mark whenever the count has
# stood still for a while. While the count runs the check mark asks whether to leave before the
# end; the answer is No. Once the count is over the check mark closes the night, and the night
# shows the winners' messages and high-score entries of the people who reached their goals; then
# the start screen is back.
count_rect=520,40,260,380
count_the_night() {
  local night_id top top_id geometry asked_to_leave="" leave_question_shot=""
  local night_end=$((SECONDS + 900))
  declare -A seen_after
  night_id=$(id_of "$(top_window)")
  expect_change $count_rect "the count did not move" click 28 20
  while :; do
    [ $SECONDS -ge $night_end ] && fail "election night did not end"
    check_no_error_box
    top=$(top_window)
    # Between the night's last window and the start screen there may be a moment with none.
    [ -n "$top" ] || { sleep 0.02; continue; }
    top_id=$(id_of "$top")
    geometry=$(geometry_of "$top")
    if [ "$top_id" = "$night_id" ]; then
      # The count has stopped, or paused a while: ask to leave. A message of the night that opens
      # meanwhile is taken first.
      ask still 10 $count_rect 1500 >/dev/null
      [ "$(id_of "$(top_window)")" = "$night_id" ] || continue
      click 770 20
      wait_top_other_than "$night_id" 10 "the night's check mark did nothing"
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
      if ! windows | grep -q "^$night_id " && start_screen_ready; then
        settle 0,440,800,160
        break
      fi
      sleep 0.02
      continue
    fi
    settle "$(geometry_to_rect "$geometry")" 5
    if [ "${geometry%%+*}" = 346x245 ] && [ -n "$asked_to_leave" ] && windows | grep -q "^$night_id "; then
      # Asked right after the check mark while the count runs: stay to the end.
      [ -z "$leave_question_shot" ] && { shot leave_night_question; leave_question_shot=1; }
      asked_to_leave=""
      click 452 373
      gone "$top_id" 5 || fail "the question whether to leave the night did not close on No"
      continue
    fi
    asked_to_leave=""
    if [ -z "${seen_after[$geometry]:-}" ]; then
      seen_after[$geometry]=1
      windows | grep -q "^$night_id " && shot "night_message_${geometry%%+*}" || shot "after_the_night_${geometry%%+*}"
    fi
    if [ "${geometry%%+*}" = 346x245 ]; then
      key_on "$top" space
    else
      # A screen of the night's end (a winner's message, the high-score table): its close cross.
      take_top
      [ "${geometry%%+*}" = 652x511 ] && winner_shown=1
      in_screen $((screen_w - 32)) 20
    fi
    gone "$top_id" 5 || { key_on "$top" space; gone "$top_id" 3; } ||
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
  expect_change 0,440,800,160 "High Scores opened nothing" click 386 459
  wait_windows 2 10 "High Scores opened no window"
  take_top
  settle "$(whole_screen_rect)" 5
  shot high_scores
}

# The night's banner runs all night and its count moves a step every 200 ms: the screen is drawn
# once its map holds still between two steps.
shot_election_night() {
  ask still 10 20,40,500,380 150 >/dev/null
  shot election_night
}

# Ends turns until election night's screen comes (at most the given number of turns), a
# photograph every so many turns.
play_to_election_night() {
  local most=$1 every=$2 turns=0
  dismiss_messages
  while :; do
    top_is_screen && break
    end_turn
    turns=$((turns + 1))
    dismiss_messages
    [ $turns -gt "$most" ] && fail "the campaign did not reach election night"
    [ $((turns % every)) -eq 0 ] && shot "campaign_turn_$turns"
  done
  echo "whole game: election night after $turns turns ($((SECONDS - run_started)) s into the run)"
}

if [ -n "$scenario" ]; then
  # The generated country: its turns to election night, fewer screens on the way.
  play_to_election_night 80 10
  shot_election_night
  check_no_error_box
  count_the_night
  [ -n "$winner_shown" ] || fail "the person's party reached its goal, but no winner's message came"
  look_at_high_scores
  [ -s "$scores" ] || fail "the person's party reached its goal, but the night wrote no high score"
  echo "whole game: passed in $((SECONDS - run_started)) s"
  exit 0
fi
campaign_tour
play_turn
dismiss_messages
shot second_person
# The second person orders a private poll: the first person's panels stay as the run expects them.
order_private_poll
play_turn
dismiss_messages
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
# The second person's next day shows the private poll; the first person's crusader is then ready.
play_turn
expect_private_poll_brackets
play_turn
direct_crusader

# The rest of the campaign, both people ending their turns, up to election night.
play_to_election_night 120 20
shot_election_night
[ -n "${WHOLE_GAME_KEEP:-}" ] && exit 0

count_the_night
look_at_high_scores
echo "whole game: passed in $((SECONDS - run_started)) s"
