#!/usr/bin/env bash
# Includes run one way: host (the window glues) -> host_core (what both windows
# decide) -> app -> features (inspect, opener, usb, phones, update) -> core ->
# platform -> json -> address (the address grammar), and the host core needs
# only core and below: the window hands it the command table as an invoke
# function. A file that includes a layer it may not fails, and so does a
# feature that includes a feature it is not allowed to. The build links each
# layer the same way (CMakeLists.txt).
set -uo pipefail
cd "$(dirname "$0")/.."

declare -A above=(
  [address]="json core platform inspect opener usb phones update app host_core host"
  [json]="core platform inspect opener usb phones update app host_core host"
  [platform]="core inspect opener usb phones update app host_core host"
  [core]="inspect opener usb phones update app host_core host"
  [inspect]="app host_core host"
  [opener]="app host_core host"
  [usb]="app host_core host"
  [phones]="app host_core host"
  [update]="app host_core host"
  [app]="host_core host"
  [host_core]="app inspect opener usb phones update host"
)

# Between features, only these arrows: a feature includes another feature's
# header only when that feature is named here.
features="inspect opener usb phones update"
declare -A may_include=(
  [inspect]="usb"  # the benchmark's disk test writes the speed test's file
  [opener]=""
  [usb]=""
  [phones]=""
  [update]=""
)

status=0
for feature in $features; do
  [ -d "src/$feature" ] || continue
  for other in $features; do
    [ "$other" = "$feature" ] && continue
    case " ${may_include[$feature]} " in *" $other "*) continue ;; esac
    if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$other/" "src/$feature"; then
      echo "check-includes: src/$feature may not include src/$other (lines above)" >&2
      status=1
    fi
  done
done
for layer in "${!above[@]}"; do
  [ -d "src/$layer" ] || continue
  pattern=$(printf '%s/|' ${above[$layer]})
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(${pattern%|})"
  if grep -rnE "$pattern" "src/$layer"; then
    echo "check-includes: src/$layer includes a layer it may not (lines above)" >&2
    status=1
  fi
done
# No OS or window-framework header outside the platform layer and the window glues.
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|poll|spawn|signal|pthread|gtk/|glib|gio/|webkit2/|jsc/|sys/|windows|winbase|bcrypt|objbase|wrl|WebView2)' \
    src/address src/json src/core src/inspect src/opener src/usb src/phones src/update src/app src/host_core; then
  echo "check-includes: an OS header outside src/platform and src/host (lines above)" >&2
  status=1
fi
exit $status
