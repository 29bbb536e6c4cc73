# The laptop where some queries fail: the device list is refused, and the
# power-loss and hardware-error providers of the System log cannot be read
# while its crash reports can.
$data = & (Join-Path $PSScriptRoot 'laptop.ps1')
$data.PnpUnreadable = $true
$data.UnreadableProviders = @('Microsoft-Windows-Kernel-Power', 'Microsoft-Windows-WHEA-Logger')
$data
