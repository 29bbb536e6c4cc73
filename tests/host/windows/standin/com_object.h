#pragma once
// The reference count and QueryInterface of one stand-in object.
#include <windows.h>
#include <wrl/client.h>

#include <atomic>

namespace standin {

using Microsoft::WRL::ComPtr;

template <class Base, const IID& kIid>
class ComObject : public Base {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, kIid) || IsEqualIID(riid, IID_IUnknown)) {
      *out = static_cast<Base*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

// A new object, owned by the pointer returned.
template <class T, class... Args>
ComPtr<T> make(Args&&... args) {
  ComPtr<T> p;
  p.Attach(new T(std::forward<Args>(args)...));
  return p;
}

// Text handed out as WebView2 does: the caller frees it with CoTaskMemFree.
inline LPWSTR co_text(const std::wstring& s) {
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((s.size() + 1) * sizeof(wchar_t)));
  if (!out) return nullptr;
  std::copy(s.begin(), s.end(), out);
  out[s.size()] = L'\0';
  return out;
}

}  // namespace standin
