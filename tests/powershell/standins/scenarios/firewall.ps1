# The laptop with the firewall profiles TARNEL_FIREWALL lists: enumeration
# names, numbers or $true/$false, comma-separated.
$data = & (Join-Path $PSScriptRoot 'laptop.ps1')
$names = 'Domain', 'Private', 'Public'
$i = 0
$data.FirewallProfile = @(foreach ($v in ($env:TARNEL_FIREWALL -split ',' | Where-Object { $_ })) {
    $value = switch -regex ($v) { '^\$true$' { $true } '^\$false$' { $false } '^\d+$' { [uint16]$v } default { $v } }
    @{ Name = $names[$i++ % 3]; Enabled = $value }
  })
$data
