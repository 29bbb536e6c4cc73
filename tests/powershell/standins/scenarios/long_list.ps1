# The laptop with a long list of installed programs.
$data = & (Join-Path $PSScriptRoot 'laptop.ps1')
$uninstall = 'HKLM:\Software\Microsoft\Windows\CurrentVersion\Uninstall'
$data.Registry = @{}
foreach ($i in 1..150) {
  $n = '{0:D3}' -f $i
  $data.Registry["$uninstall\App$n"] = @{ DisplayName = "Program $n"; DisplayVersion = "1.$i"; Publisher = 'Vendor'
    UninstallString = "C:\Program Files\App$n\uninstall.exe"; EstimatedSize = $i; InstallDate = '20240102' }
}
$data
