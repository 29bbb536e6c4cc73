# The laptop as a German, Russian and Vietnamese user's: names outside ASCII
# in devices, programs, the enrolment's user and the firmware's serial.
$data = & (Join-Path $PSScriptRoot 'laptop.ps1')
$cim = $data.Cim
$cim['root\cimv2\Win32_ComputerSystem'] = [pscustomobject]@{ Manufacturer = 'MEDION'; Model = 'AKOYA® E15'
  SystemFamily = 'Größe «Pro»'; SystemSKUNumber = 'ML-230008 30030854' }
$cim['root\cimv2\Win32_BIOS'] = [pscustomobject]@{ SMBIOSBIOSVersion = 'F.10'; SerialNumber = 'ÄÖ3Ü7ßZD'
  Manufacturer = 'Insyde Corp.'; ReleaseDate = [datetime]'2022-04-01' }
$cim['root\cimv2\Win32_StartupCommand'] = @(
  [pscustomobject]@{ Name = 'Яндекс.Диск'; Location = 'HKU\S-1-5-21-1-1-1-1001\SOFTWARE\Microsoft\Windows\CurrentVersion\Run'; Command = 'x' })
$data.PnpDevice = @(
  [pscustomobject]@{ Class = 'Camera'; FriendlyName = 'Встроенная камера'; Status = 'OK'; Problem = 0 }
  [pscustomobject]@{ Class = 'AudioEndpoint'; FriendlyName = 'Mikrofonarray (Realtek(R) Audio)'; Status = 'OK'; Problem = 0 }
  [pscustomobject]@{ Class = 'AudioEndpoint'; FriendlyName = 'Lautsprecher (Realtek(R) Audio)'; Status = 'OK'; Problem = 0 }
  [pscustomobject]@{ Class = 'System'; FriendlyName = 'Thiết bị không xác định'; Status = 'Error'; Problem = 28 })
$data.NetAdapter = [pscustomobject]@{ Name = 'WLAN'; InterfaceDescription = 'Realtek 8822CE Wireless LAN 802.11ac PCI-E NIC'
  Status = 'Up'; MediaType = 'Native 802.11'; MacAddress = '3C-91-80-12-34-56' }
$data.Registry['HKLM:\SOFTWARE\Microsoft\Enrollments\{8A2C5D10-77E1-4B7A-9C3E-5F1D2B3A4C5D}'] = @{
  ProviderID = 'MS DM Server'; UPN = 'jürgen.maß@firma.de'; DiscoveryServiceFullURL = 'https://enrollment.manage.microsoft.com/enrollmentserver/discovery.svc' }
$uninstall = 'HKLM:\Software\Microsoft\Windows\CurrentVersion\Uninstall'
$data.Registry["$uninstall\Yandex"] = @{ DisplayName = 'Яндекс Браузер'; DisplayVersion = '23.9.1.962'; Publisher = 'ООО «ЯНДЕКС»'
  UninstallString = 'x'; InstallDate = '20230930' }
$data.Registry["$uninstall\CocCoc"] = @{ DisplayName = 'Trình duyệt Cốc Cốc'; Publisher = 'Công ty TNHH Cốc Cốc'; UninstallString = 'x' }
$data.Registry["$uninstall\Rechner"] = @{ DisplayName = '«Größe» Rechner & Co <Beta>'; DisplayVersion = '2.0'; UninstallString = 'x'; EstimatedSize = 1 }
$data
