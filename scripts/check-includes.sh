#!/usr/bin/env bash
# Includes run one way: host -> app -> features (inspect, opener, usb, phones, update)
# -> core -> platform -> json. A file that includes a layer above its own fails.
set -uo pipefail
cd "$(dirname "$0")/.."

declare -A above=(
  [json]="core platform inspect opener usb phones update app host"
  [platform]="core inspect opener usb phones update app host"
  [core]="inspect opener usb phones update app host"
  [inspect]="app host"
  [opener]="app host"
  [usb]="app host"
  [phones]="app host"
  [update]="app host"
  [app]="host"
)

status=0
for layer in "${!above[@]}"; do
  [ -d "src/$layer" ] || continue
  pattern=$(printf '%s/|' ${above[$layer]})
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(${pattern%|})"
  if grep -rnE "$pattern" "src/$layer"; then
    echo "check-includes: src/$layer includes a layer above it (lines above)" >&2
    status=1
  fi
done
# No OS header outside the platform layer and the window host.
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|poll|spawn|signal|pthread|gtk/|glib|gio/|webkit2/|sys/)' \
    src/json src/core src/inspect src/opener src/usb src/phones src/update src/app; then
  echo "check-includes: an OS header outside src/platform and src/host (lines above)" >&2
  status=1
fi
exit $status
