// Written by scripts/dftgen/real.py; do not edit.
// Bit-exact test vectors of the real row codelets: inputs and the
// generator's IEEE simulation, spectra in the packed row order.
#pragma once

#include "real_small_vectors.h"

static const double rrv_d_f1_in[] = {-0x1.7cf57cd327b8ep-1};
static const double rrv_d_f1_out[] = {-0x1.7cf57cd327b8ep-1};
static const double rrv_d_b1_in[] = {0x1.306a3270f8200p-1};
static const double rrv_d_b1_out[] = {0x1.306a3270f8200p-1};
static const double rrv_d_f2_in[] = {-0x1.71dfb0b5dfdbap-1, -0x1.1c8840dd0db38p-3};
static const double rrv_d_f2_out[] = {-0x1.b901c0ed23488p-1, -0x1.2abda07e9c6ecp-1};
static const double rrv_d_b2_in[] = {0x1.b1117a26b6588p-1, -0x1.92e261b83843cp-2};
static const double rrv_d_b2_out[] = {0x1.cf409295346d4p-2, 0x1.3d415581693d3p+0};
static const double rrv_d_f3_in[] = {0x1.ba05bf0ddad2cp-2, -0x1.fa8fa53e634f6p-1, 0x1.9e5d7b0d513cap-1};
static const double rrv_d_f3_out[] = {0x1.01a16aabb6ad4p-2, 0x1.0b1bf49f7672cp-1, 0x1.8ec5d4871f2f1p+0};
static const double rrv_d_b3_in[] = {-0x1.ca28e94969400p-4, 0x1.123d35db70096p-1, -0x1.497712a8d48b0p-1};
static const double rrv_d_b3_out[] = {0x1.eb354e8db2eacp-1, 0x1.de485391a1f48p-2, -0x1.c31467e905ae8p+0};
static const double rrv_d_f4_in[] = {0x1.52a0675cf1612p-1, 0x1.059dac5067678p-3, -0x1.7986bc24cf168p-3, 0x1.606b16e5b5788p-1};
static const double rrv_d_f4_out[] = {0x1.4b089d26c676fp+0, -0x1.5b27934c236dcp-2, 0x1.b10216662526cp-1, 0x1.1f03abd19b9eap-1};
static const double rrv_d_b4_in[] = {-0x1.6c35129a7da1ap-1, -0x1.ad3626ae3843cp-2, -0x1.51deba9c30042p-1, -0x1.605ddf79c67d8p-1};
static const double rrv_d_b4_out[] = {-0x1.39a366ca7e72fp+1, 0x1.1590dfd815bdap+0, 0x1.83b53d1b19130p-3, -0x1.ab2adf1b773d6p+0};
static const double rrv_d_f5_in[] = {0x1.7f38328bfb1f2p-1, -0x1.582507ce9c4dap-1, 0x1.46a96ab751a40p-1, -0x1.05efbd125a4b0p-1, -0x1.18852ad79b61ep-1};
static const double rrv_d_f5_out[] = {-0x1.6170a4ea8a6ecp-2, 0x1.13a5aec3aabd1p-2, -0x1.1d757b8a0d623p-1, 0x1.c64ae81b60858p+0, 0x1.2a9807be3fa2dp+0};
static const double rrv_d_b5_in[] = {-0x1.24223d41cf11cp-2, -0x1.2fd7361693c68p-2, 0x1.0817ced1ce178p-1, -0x1.8bf243968dbf6p-1, 0x1.c8092d12f3a70p-1};
static const double rrv_d_b5_out[] = {-0x1.367336f925b38p+1, -0x1.3ededf2a701f7p+0, 0x1.9c02459a3d6f0p-1, -0x1.5ef7a3deddfa8p+0, 0x1.67c880ce1bf9ap+1};
static const double rrv_d_f6_in[] = {0x1.1c68272f77daap-1, 0x1.6ba11ecdc1ed0p-3, 0x1.605c8ec670bc2p-1, -0x1.075cac45ab710p-4, -0x1.6a464d0c8d688p-3, 0x1.89faa93a17e10p-3};
static const double rrv_d_f6_out[] = {0x1.5f573f9603210p+0, 0x1.85b7c63984374p-1, 0x1.1921b7f781d18p-1, -0x1.790494ad7686cp-1, 0x1.9e39ae42081c4p-5, 0x1.8628e3fdad31ep-1};
static const double rrv_d_b6_in[] = {0x1.1a470c753f0dep-1, -0x1.8757e41525574p-2, 0x1.90faf6ff7fa3ep-1, 0x1.79b6b66923096p-1, 0x1.f066a895467f0p-4, 0x1.2483eec5a1502p-1};
static const double rrv_d_b6_out[] = {0x1.fa5559477ea4ep+0, -0x1.57fdcded2770cp-1, -0x1.05ff095159cd6p+0, -0x1.8fd28ab3b7dccp-2, -0x1.c9b6a15889109p-2, 0x1.ee7003b19e22ep+1};
static const double rrv_d_f7_in[] = {-0x1.91f9c1548d600p-5, -0x1.3dd13b5366174p-2, 0x1.3fa795342d648p-2, -0x1.fe4cce0f663a8p-2, -0x1.919285dfe0874p-2, 0x1.3a0dd3c9ef660p-3, -0x1.2a49140c54c1cp-2};
static const double rrv_d_f7_out[] = {-0x1.136297181b8bdp+0, 0x1.191dc17327284p-2, -0x1.806aed1713ec2p-4, -0x1.c795b60aadf4ap-1, 0x1.2633ccca36f90p-8, 0x1.f67aca1eb6ff4p-1, 0x1.e33f45312a6d0p-3};
static const double rrv_d_b7_in[] = {0x1.f35521f47bae0p-2, -0x1.ca1eaa1dbdfc8p-3, 0x1.b1d232c785190p-2, 0x1.63cdb959757d8p-1, -0x1.bdf0a233ee4ccp-1, 0x1.c30ad9f940e38p-1, 0x1.60869846f58a8p-2};
static const double rrv_d_b7_out[] = {0x1.989318a432e6bp+1, -0x1.e6dc0be6fb9d3p-1, -0x1.385bf161cc792p-1, -0x1.091ce5104b97dp+0, 0x1.e20d10ba5427ep+1, 0x1.7a1f05a97245fp+0, -0x1.3668bca2fc27dp+1};
static const double rrv_d_f8_in[] = {-0x1.d9eb47cfabd52p-1, -0x1.951495f3ee8ccp-1, -0x1.1baddada3d13ap-1, -0x1.c55e6a14754bep-1, -0x1.a83f7dc39292ep-1, -0x1.da0b2e8ef3b36p-1, -0x1.7d4df4f6e6900p-2, 0x1.56ae08fa05be8p-2};
static const double rrv_d_f8_out[] = {-0x1.3cb4d8a0686e0p+2, -0x1.a6b0e19d342d8p-2, 0x1.b8d440b5992e2p-1, 0x1.e5ff8c985b84ap-1, -0x1.a7d5f03d8e0c6p-1, 0x1.2a8c2f75b7e9cp+0, -0x1.0e15ea66e5d95p+0, 0x1.2bf1cbdac7ed6p-1};
static const double rrv_d_b8_in[] = {0x1.57b11b80c8e98p-2, -0x1.1a21661dcc5dcp-2, 0x1.83b3bda249780p-2, -0x1.dcbf768ebac10p-3, 0x1.6730ab79eff50p-3, -0x1.945eba9fc3f74p-1, 0x1.d40e1ff9c9e3ap-1, -0x1.ae7a970e5f520p-2};
static const double rrv_d_b8_out[] = {0x1.7f8c0b8114dfep+1, 0x1.2db460956d0d0p+1, -0x1.54eb56d27ba62p-1, 0x1.6ce7955ec18bep-1, -0x1.165bf349d9bfcp+1, 0x1.031efa71fc3c0p+1, 0x1.5a5305dc41e70p-4, -0x1.5323ff8fcf086p+1};
static const double rrv_d_f9_in[] = {-0x1.525c8c6259feep-1, -0x1.b19cde52cf7c8p-1, 0x1.e8589334000b0p-1, -0x1.9c5edbfe0fedep-1, -0x1.e74ada94eeff8p-1, 0x1.78ecd7f930b60p-4, -0x1.96f57d952edfep-1, 0x1.0307fc7eb4a16p-1, -0x1.47850846833fap-1};
static const double rrv_d_f9_out[] = {-0x1.92e7df1c7ff14p+1, 0x1.fa74b93e8b7c0p-5, 0x1.dd44914701c00p-5, -0x1.1317698c0fcdep+1, -0x1.42257b541aab5p-1, -0x1.d15ccd5bb2a82p+0, 0x1.78a42febbd3bcp+0, 0x1.40a7cef489adfp+1, -0x1.51ea79392b3aap-1};
static const double rrv_d_b9_in[] = {-0x1.bbaeb49a98b58p-2, -0x1.5ba8b464ce096p-1, -0x1.29daf0d0758d2p-1, 0x1.abae28fffd2c0p-2, 0x1.975528093bb50p-4, -0x1.1b7ce9b272538p-1, 0x1.94e6498f71c80p-6, 0x1.eed10ac654e84p-2, 0x1.fae478c588240p-3};
static const double rrv_d_b9_out[] = {-0x1.18d1b15abd802p+0, -0x1.57d6bdec661b0p+0, 0x1.475d45ed5b44ep+0, -0x1.02e748e4edc1dp+0, 0x1.965d724bba7a0p+1, 0x1.3bd915e5dea98p+0, -0x1.41c06525cf206p+1, -0x1.994b7d7b142f4p+0, -0x1.02ef2b69e156fp+1};
static const double rrv_d_f10_in[] = {0x1.5d65d29d0c290p-4, -0x1.b1892a5da54eap-1, -0x1.0e7d67ed87868p-2, -0x1.abb79c6544bc4p-2, 0x1.c4de9d7a88162p-1, 0x1.c906881803530p-1, 0x1.e8217760bb66ap-1, 0x1.98bdef0ba708ap-1, -0x1.24cc0287f5600p-1, 0x1.af9da9c3d414ap-1};
static const double rrv_d_f10_out[] = {0x1.2da7d041d8a88p+1, -0x1.756c3e9c2b938p-3, -0x1.562bc2c5b1356p+1, 0x1.e5c4b7215dfe6p+0, 0x1.e9c2b837fe26dp+0, 0x1.4ab5ed7a7617fp-1, 0x1.7dfc107f55c56p-1, 0x1.237f5519c47e8p+0, -0x1.4b14eae691822p-1, 0x1.33710f52d2711p+1};
static const double rrv_d_b10_in[] = {-0x1.9538fcfcf1470p-3, -0x1.68a8f2cfd3e70p-4, 0x1.be7bdd4e6ad1cp-2, -0x1.12271fea5c800p-5, 0x1.8c4f703903eb2p-1, 0x1.32e9339b7ad48p-2, 0x1.b4de592a4e258p-2, -0x1.d45aa7b09ee80p-5, -0x1.a5d1c704df620p-3, -0x1.4ef7fe11aa29ep-1};
static const double rrv_d_b10_out[] = {0x1.49ab3573c6938p+1, 0x1.7da1d52242560p+0, -0x1.d7e8a4d5cb2f4p+1, 0x1.0c8c4f5d63c37p-1, 0x1.0e4bd33ccefc0p-5, -0x1.65dd5a6e62a6dp-1, 0x1.141e0c70033c0p-3, -0x1.54b9e9eb8229ap+1, -0x1.f1cead8b9ab14p-2, 0x1.97d7640039b59p-1};
static const double rrv_d_f11_in[] = {-0x1.e4c8b3db4c730p-3, 0x1.fe3648d8da3b6p-1, 0x1.0aa5c12c356d0p-1, -0x1.ade8b55ca4240p-6, -0x1.26831b6977c96p-1, 0x1.63e4bd29ea2bcp-2, 0x1.216f64761c934p-2, -0x1.4224dc62150bcp-1, -0x1.09537ce4b0e98p-1, 0x1.307196d9dc8b6p-1, -0x1.059074ee08390p-2};
static const double rrv_d_f11_out[] = {0x1.00928fe5f57a4p-1, 0x1.1c92317a5171cp+0, -0x1.27de990371c73p+0, 0x1.211c4a98df977p-1, -0x1.b639001780be3p-1, -0x1.88412ac4fd0a5p+1, -0x1.c80aa24a2ae40p-1, 0x1.421c549e767ccp-4, -0x1.3dcabc3d89bc9p+0, -0x1.f173313783f18p-3, -0x1.8f256947e225dp-1};
static const double rrv_d_b11_in[] = {-0x1.12a0c121e5da6p-1, 0x1.1dd0f2d094480p-7, 0x1.af68cd8fda830p-4, 0x1.acb27251a861ap-1, 0x1.f5911d22c25c4p-2, -0x1.2c75eafc4b47cp-1, -0x1.91b6fbe9b49acp-2, 0x1.abd39622021c8p-2, 0x1.5daacc85e7458p-1, -0x1.a8ff9b2e2881cp-2, -0x1.87dcf2dda848cp-2};
static const double rrv_d_b11_out[] = {-0x1.994bfb335a680p-7, -0x1.d1b2ccce767a0p-2, -0x1.881b0712a35e3p+0, -0x1.18b11413702a5p+1, -0x1.621a5f824236cp+1, 0x1.49c69724aa6b0p+2, -0x1.f292877871b40p-1, -0x1.896ec0880b58cp+1, -0x1.292bd48c58194p-1, -0x1.1a1fa04a21905p+0, 0x1.a29f05f78fbf0p+0};
static const double rrv_d_f12_in[] = {-0x1.4fcb74801f7dap-1, 0x1.50628fe396a2cp-1, 0x1.463a2374a5716p-1, -0x1.a38a57e9307bep-1, -0x1.1512d20ad915ep-1, 0x1.190e23c39f6bcp-1, 0x1.89952c8d98808p-3, 0x1.49327b0116da0p-2, -0x1.86872e3a21620p-4, -0x1.8f7cf27dd8a1ep-1, -0x1.e22244eab73d6p-1, 0x1.42511f69818e8p-1};
static const double rrv_d_f12_out[] = {-0x1.b1de3c7aae7f6p-1, -0x1.f642e467912bfp+0, -0x1.496354b0ac841p-2, -0x1.11cc14b2c2912p+0, 0x1.57ad257dc2331p+1, -0x1.94888f8d8552dp+0, -0x1.2e162affc889fp+0, -0x1.2d27785101da0p-2, -0x1.55ed43da131e5p+1, 0x1.ed3459dfa03d9p+0, -0x1.0ada1f4954c1bp+0, 0x1.c92c9d7f0bc37p-1};
static const double rrv_d_b12_in[] = {-0x1.f69b5a8240e1ep-1, 0x1.9bce822864dc0p-6, -0x1.92401d0f8bda0p-2, -0x1.4a227086f9f2cp-1, -0x1.6af2b139f9280p-7, -0x1.b5a7232bd9808p-1, 0x1.0c322ec13f072p-1, 0x1.4b9100532c6b0p-2, -0x1.2487612cf0d16p-1, -0x1.b174b8b258beep-1, -0x1.ed05efcf47b08p-1, -0x1.2720ea1fe9390p-2};
static const double rrv_d_b12_out[] = {-0x1.e482b7601314fp+1, 0x1.e2f9ad7d585c5p+1, -0x1.12a5a56663ab0p+1, 0x1.8b8ba03ae74e4p-2, 0x1.50fd0fd39b736p+1, -0x1.061beb789a6c1p+2, -0x1.d4773e5223f4cp-2, 0x1.3a3c7064104b8p+0, 0x1.6d0681b32fc01p+0, -0x1.2904f8dc93ed7p+2, -0x1.b46465c5f4ad6p+1, -0x1.587e46e9a6c5ep+1};
static const double rrv_d_f13_in[] = {-0x1.b3dd6959f38d0p-1, -0x1.c97e33578b968p-2, 0x1.337c56a1fe4dcp-2, 0x1.4758f916cdbf0p-3, 0x1.b7939516ade38p-1, 0x1.f6a8846d5cca0p-4, 0x1.34a21f692d5f6p-1, 0x1.490e3125f94c8p-2, -0x1.b344c911d71a4p-2, 0x1.b985a99b90f50p-3, 0x1.97fe33b169db8p-3, -0x1.dd17da5f62bb0p-1, -0x1.bf608b0e4fce4p-1};
static const double rrv_d_f13_out[] = {-0x1.7f300e71e2a18p-1, -0x1.b1a80ee12b1f2p+1, -0x1.1a41f08d59f83p+1, -0x1.bf8fc7df45500p+0, -0x1.92843c4eb9d80p-2, -0x1.bf79db5b22fedp-2, -0x1.18201d82f7096p+0, 0x1.5b0a59306031cp+0, 0x1.fb995b0940c32p-4, -0x1.5f940230ef0d7p+0, 0x1.1e1d740491d68p+0, 0x1.ba11cac4511fbp-2, 0x1.95f2e65fd4fd2p-1};
static const double rrv_d_b13_in[] = {-0x1.dc39de44a06bcp-2, 0x1.7d3fa3e90d558p-1, 0x1.b775dadb5719ap-1, -0x1.cb539044a3e32p-1, 0x1.9fa2ff4b7732cp-1, -0x1.4f01bf78d52c0p-3, -0x1.ca0bcfbd1e338p-1, 0x1.664f195bc7944p-1, -0x1.ed5f6e3c14cd4p-2, 0x1.3ca94b8ffb908p-3, 0x1.16a2f5a7e95acp-2, -0x1.640503a7c54aep-1, 0x1.447fec2077216p-1};
static const double rrv_d_b13_out[] = {-0x1.8edcd665e58c2p-1, 0x1.2f8f0d8c20d46p-2, -0x1.75ab2ae9d55f4p+1, -0x1.793003b64f0f4p+0, -0x1.760787fc8ef90p-4, -0x1.ca7851ca704cbp+0, -0x1.401dfda6945d6p+0, -0x1.0e515a28e845ap+2, -0x1.adaf8bf4ac4f6p+1, -0x1.a1a6fa1ebb7d3p+0, 0x1.30f917984db04p+3, 0x1.1af9d342abd0fp+0, 0x1.13a9432488f3dp-1};
static const double rrv_d_f14_in[] = {-0x1.b3151f9231474p-1, 0x1.7f3eeccebdb94p-2, -0x1.34d8d71b1d988p-1, 0x1.c10e2a59f85dep-1, -0x1.3372faeaf65d4p-2, 0x1.67ac1272e8128p-3, -0x1.bc4c493a56184p-2, -0x1.51c4a70f249f0p-3, -0x1.bb7ea1aaa42eap-1, 0x1.a2859ce4f5f36p-1, 0x1.7b0297aad1450p-1, 0x1.89e5750c8a6b8p-3, 0x1.32efe3422b782p-1, -0x1.8c0eaac6e67ecp-1};
static const double rrv_d_f14_out[] = {-0x1.b907d20889948p-3, -0x1.9b1c629e45accp+1, -0x1.6b31cc6bf5986p-2, 0x1.1a753158c36c4p+0, -0x1.d3c05388edd56p+1, -0x1.85b0347cb7500p-1, 0x1.5c3871bf09840p-6, -0x1.04b346a36627bp+0, -0x1.2c7081cbba844p-1, 0x1.a1b40958c7215p-2, -0x1.d49be8dbbd290p-2, -0x1.708cb6f07f3fdp+1, 0x1.983cc9839687dp-1, -0x1.37291ec160e6bp+1};
static const double rrv_d_b14_in[] = {-0x1.765058adba820p-2, 0x1.f0b3b36b7ab06p-1, -0x1.0ef831a82e6acp-2, -0x1.5e99a822cc7dcp-1, -0x1.30154c277ebc8p-1, 0x1.9fd27c0623ac4p-1, 0x1.d8de00a5a70bap-1, -0x1.ec0df602b4df8p-3, -0x1.6d25513d9071cp-2, 0x1.5e7ec5225ae74p-2, -0x1.e9c0f3db55e3cp-2, -0x1.fe2c25f5174e8p-2, 0x1.8bfcc38172246p-1, 0x1.d597652c71d00p-4};
static const double rrv_d_b14_out[] = {0x1.39380052bd962p-1, -0x1.7ce35bfaa8528p+1, -0x1.adf1acc45af10p-4, -0x1.17ea40d266102p+1, 0x1.3355c4145bb52p+2, 0x1.ddb3b336f1ed0p+1, 0x1.fa1be75f82000p+0, -0x1.068d4784f2d6fp+1, -0x1.71ed58f8e0accp+2, 0x1.cdc4687b346bfp-1, 0x1.3b740b11c2616p+0, -0x1.0bcc2fb0bd756p+2, 0x1.7e79d48bdd671p+0, -0x1.4af251365cca0p+1};
static const double rrv_d_f15_in[] = {-0x1.c6db9ab4bc584p-2, 0x1.37ad2d5d07348p-2, 0x1.8685d5fb8c510p-2, 0x1.c344d8c89ae80p-5, 0x1.b898bfecfa0d0p-3, -0x1.1758e2d530230p-1, 0x1.7e3a54c198568p-1, -0x1.e64de99ce10b8p-3, 0x1.be0bd31e368c0p-5, -0x1.f5abcb8615f40p-4, -0x1.4f0be656a2be0p-4, -0x1.a43dfacf0bcb0p-3, 0x1.fa69fab84998cp-2, -0x1.0a2217c8483dap-1, 0x1.8d13e00d42b68p-1};
static const double rrv_d_f15_out[] = {0x1.bdb537428c5e0p-1, 0x1.3675b30be5d86p-1, -0x1.0d9acb3ffae14p-1, 0x1.6c3ee1f4bec18p-3, 0x1.b102b41548e80p-4, -0x1.74038db465931p-1, -0x1.30a88f8d5e5e9p-1, -0x1.1cdecd75d5794p-1, 0x1.866fbe4e25210p-1, 0x1.5165e9ad72ab2p-1, 0x1.59e69b6941b0ap-1, -0x1.319edf97b5cf5p+1, 0x1.02b710dbc6bf0p+0, -0x1.8a0fcdba3f326p+0, 0x1.46dd1e480e002p+1};
static const double rrv_d_b15_in[] = {-0x1.7e3648feec502p-1, -0x1.a95f380996ddep-1, 0x1.d12c1985cba68p-2, -0x1.f5ff0936f4fd6p-1, -0x1.fb14b0efecf80p-7, -0x1.6cf88c34158f6p-1, 0x1.f9abef7e6d000p-7, -0x1.831e253756a58p-3, -0x1.32ead6098f1d0p-1, 0x1.1a17a4a4617d0p-3, 0x1.aff806e3bdd36p-1, -0x1.1d8196dba3e22p-1, 0x1.2b2d885ec1054p-2, 0x1.4b93d38ec8900p-2, -0x1.faa645413dd60p-5};
static const double rrv_d_b15_out[] = {-0x1.975acfcb451dcp+2, -0x1.33c977052474fp+2, 0x1.08b3393448ed5p+0, -0x1.ae597ef236cfbp+0, 0x1.3c3b7a4088378p-3, 0x1.6bae8d651e400p-5, -0x1.0c1bb78d93226p-1, -0x1.3a4a052d9e492p+1, 0x1.54b5f6e8185bbp+0, 0x1.7f2d4364ebf1cp+1, -0x1.c55905f5d1a40p+1, 0x1.ae13ace1db920p+1, 0x1.9c46f53634040p+1, -0x1.136cdc4f8a615p+0, -0x1.7124ccd836e1cp+1};
static const double rrv_d_f16_in[] = {-0x1.66ad181b09110p-1, -0x1.e4bed24ad94a0p-1, -0x1.4b86dfb0b89e8p-3, -0x1.b5d17a5993884p-1, 0x1.5f07ad78f1b48p-3, -0x1.8fe61ee7534a0p-5, 0x1.e91d1cfa19f94p-1, 0x1.9fef95aeea3ecp-2, 0x1.5536015998df8p-1, -0x1.baf9b55b56f48p-3, 0x1.ac58243ab87c0p-1, 0x1.fe95b2b1ed4a0p-2, 0x1.e6655c551fa8ep-1, -0x1.861fc885beceap-1, -0x1.5d6e7526e9220p-4, -0x1.c5896451fbe3cp-1};
static const double rrv_d_f16_out[] = {-0x1.6c76e3ed4e900p-3, 0x1.5c493204d7380p+2, -0x1.5df8c556822f8p+2, 0x1.2030a4e0c01f0p+0, -0x1.7dde8781b9f3ap+0, 0x1.6ddf3e3188e2cp-2, 0x1.35e183e15e23ep+0, -0x1.928273cc1f8bep+0, -0x1.d46b1363b689cp-2, 0x1.234197cd5fb16p+0, -0x1.0f890c2f799b2p+0, 0x1.6c1efb7efb050p-5, -0x1.a37fade624a7cp-1, -0x1.10224f4a08fe0p-5, -0x1.31dcaa08fd5d0p-3, -0x1.7ccb4593bbd1bp-2};
static const double rrv_d_b16_in[] = {0x1.dbc6f4aabd198p-2, -0x1.4eed7e636b978p-3, -0x1.04a842edff18ap-1, 0x1.dc69d4a6f9100p-7, -0x1.251574f466074p-2, 0x1.319c83bdd980cp-1, 0x1.0a9e1194606a0p-5, 0x1.c05f1b3f35a80p-7, -0x1.1667c70d1fdf4p-1, -0x1.3a5e4af00ae40p-5, -0x1.49e5e4fb7fc72p-1, -0x1.5a0910b53d972p-1, 0x1.c66f89ae5c490p-2, -0x1.6c1edd87bd100p-3, -0x1.08f17e8021e0cp-1, 0x1.28e9576e95310p-4};
static const double rrv_d_b16_out[] = {-0x1.dfbe3a511ed26p+1, 0x1.8a6290aa883d8p-1, -0x1.a3fb3b5cd9ec2p+0, -0x1.d775985fb84fcp-1, 0x1.92d532c6600bcp-2, 0x1.740e56c809d62p+1, 0x1.50d0ffac5559cp+1, 0x1.7863371222fb8p-1, 0x1.67178aff3be78p+1, -0x1.4e286b518a24fp+1, 0x1.51aa6df40bc80p+0, 0x1.739551d71560bp+1, -0x1.4c5b6a64a52e2p+1, 0x1.c0d82756321d4p+0, 0x1.9f4f0fded51dcp+1, -0x1.05f6a3cddfd60p-1};
static const double rrv_d_f32_in[] = {-0x1.2f0d45104fa72p-1, -0x1.cc97cd582f19cp-1, -0x1.f2c8c21c2bc58p-3, 0x1.7a720aeb6c50ap-1, 0x1.84381423b34dep-1, -0x1.cc578e7304d36p-1, 0x1.ba224fa48e462p-1, -0x1.31e1fabeb9f3cp-1, 0x1.767e054b571a0p-5, -0x1.bd742f620e408p-3, 0x1.131f4fd4ec700p-5, 0x1.1bf7f1bba4d98p-1, -0x1.2144452f87248p-2, 0x1.9b3aebbfeb028p-3, 0x1.f7395074354b6p-1, -0x1.f7322221c1078p-3, 0x1.c7a77912c8618p-1, -0x1.c707f73fdc1e0p-1, -0x1.90dfd90906518p-2, -0x1.7b62a5c7e1fcep-1, 0x1.4bebcbfb7de1cp-1, 0x1.222605be29f8ap-1, -0x1.5f542d622dab0p-4, 0x1.925b85324b948p-3, -0x1.9ab4a72fa6b00p-6, 0x1.e1fe7446c29f2p-1, -0x1.07531a01eefb8p-3, -0x1.e07f9d4d9b072p-1, 0x1.489dbe8f1f498p-3, 0x1.3a0ed4577ce34p-1, -0x1.d97a1452c5960p-3, -0x1.6ce1a2dd3ed62p-1};
static const double rrv_d_f32_out[] = {0x1.32fb11a433580p-4, 0x1.2ebce47ded256p+2, -0x1.1eff8f124deefp+1, -0x1.621b6ded72b98p-3, -0x1.2fdba37c9260fp+1, 0x1.284283c4a1dd8p-2, -0x1.134833729b133p+0, -0x1.ba63519a94238p+1, -0x1.5fb19705f9a30p+1, 0x1.5508dcbf259f4p+1, -0x1.910bddc0e3b30p+1, -0x1.3ae2b7ce7c0dap-1, -0x1.e8c2b5c045154p+0, 0x1.b3e3909ca9193p+1, -0x1.17b09fbcfddd0p+2, -0x1.ab290dbeaf6a9p+0, 0x1.9b87f57fd501ap-1, -0x1.298f9ad789507p+0, 0x1.c725ea1c19df4p+1, 0x1.c1c515c570d63p+0, 0x1.a1e084f088fecp+1, -0x1.839f230dcf368p-2, 0x1.a872f5fee6959p+0, 0x1.a9d41561c1a63p+0, 0x1.a1ccdffcdd99ap-1, -0x1.dac5ca683c4a1p+0, -0x1.3c35172bc1777p+2, -0x1.338bffd0a5b84p+1, 0x1.106472536c6b1p+1, 0x1.4f4f6e8d5e2b3p+1, -0x1.4e9bda077ece0p+0, 0x1.4c04ff250cd7cp+1};
static const double rrv_d_b32_in[] = {-0x1.f9cadf60e81e2p-1, 0x1.4c5f7563ee428p-1, 0x1.20328cd009500p-7, -0x1.302d993787de0p-2, -0x1.5c1d6b91abccep-1, 0x1.b592bcde76cf8p-3, -0x1.f55c4abd87ac0p-1, 0x1.47920cba4e998p-2, -0x1.0569c5a6b2f34p-1, -0x1.92ccda5cdb3ecp-1, 0x1.72b8d767d7430p-4, 0x1.15391b3761598p-1, 0x1.fd227e9abf1c6p-1, -0x1.5099b587e5130p-2, -0x1.6e00ce4ad1a30p-3, -0x1.fb66f48e987f2p-1, -0x1.9448cd4b8f332p-1, -0x1.6b9db47730520p-2, 0x1.ef947b2ea3612p-1, 0x1.054326d1854f0p-2, -0x1.308c78e7d4fe0p-5, 0x1.1ed1d87cc82e0p-4, 0x1.c83c9a577bbb4p-2, -0x1.f953634adf5e8p-3, -0x1.90d98d440d300p-2, 0x1.f9516ba76b9c6p-1, -0x1.62b70513d173ap-1, 0x1.4107b88d585e6p-1, 0x1.c06108bd9a690p-4, -0x1.01157e0c4a330p-1, -0x1.3515a658abfa0p-3, -0x1.4669fb317b6e6p-1};
static const double rrv_d_b32_out[] = {-0x1.f68d70c00c4d0p+1, -0x1.0b3b3f7c5a51ap+1, -0x1.6d750c74a38ccp+0, -0x1.1c9c431ce6394p+2, -0x1.08413e28f6eccp-1, 0x1.d27e00d21b2d6p+1, 0x1.341aad77da341p+2, 0x1.fbe67caf5db7dp+1, -0x1.3b80bafd8d7c4p+3, -0x1.4effbda17e4f2p-1, 0x1.848e4e251764ap+2, 0x1.ccc62d3b9c25ap+1, -0x1.19f154737ab68p+0, -0x1.f4de4124ef3fcp+2, -0x1.9b8516323c4f0p-1, -0x1.2a2e244ac40dep+1, -0x1.f87e6280e0250p+0, -0x1.3833ec9eb8536p-1, 0x1.72483cd2bced3p+2, -0x1.34f3acbfc7272p+2, -0x1.0adc74c744284p+2, 0x1.187c6c66dfecfp+0, -0x1.803a71f4ff415p+2, -0x1.6ca1e8eb3645cp+2, 0x1.bc95c3449bdf8p-1, -0x1.14bfff08292fcp+1, 0x1.171c0b3b56d8fp+3, -0x1.0b14d35cf5bc5p+2, 0x1.5538fba7ef1dep+2, 0x1.2f5e677b30d0ap+0, -0x1.cefac673c7feap+2, -0x1.37c09fe74837ep+2};
static const float rrv_s_f1_in[] = {0x1.0dac3a0000000p-1f};
static const float rrv_s_f1_out[] = {0x1.0dac3a0000000p-1f};
static const float rrv_s_b1_in[] = {-0x1.6d5e940000000p-1f};
static const float rrv_s_b1_out[] = {-0x1.6d5e940000000p-1f};
static const float rrv_s_f2_in[] = {-0x1.ede7ec0000000p-2f, -0x1.39e1da0000000p-1f};
static const float rrv_s_f2_out[] = {-0x1.186ae80000000p+0f, 0x1.0bb7900000000p-3f};
static const float rrv_s_b2_in[] = {-0x1.e23b7e0000000p-1f, 0x1.b187140000000p-1f};
static const float rrv_s_b2_out[] = {-0x1.85a3500000000p-4f, -0x1.c9e1480000000p+0f};
static const float rrv_s_f3_in[] = {-0x1.a070780000000p-5f, -0x1.ab59bc0000000p-5f, 0x1.9582780000000p-7f};
static const float rrv_s_f3_out[] = {-0x1.7334cc0000000p-4f, -0x1.fae7d20000000p-6f, 0x1.c9e44c0000000p-5f};
static const float rrv_s_b3_in[] = {0x1.daa2820000000p-1f, 0x1.baae7e0000000p-1f, 0x1.d58ef40000000p-3f};
static const float rrv_s_b3_out[] = {0x1.53ffe00000000p+1f, -0x1.56be3e0000000p-2f, 0x1.d68e4e0000000p-2f};
static const float rrv_s_f4_in[] = {-0x1.f8f7f00000000p-2f, 0x1.e688440000000p-2f, -0x1.a8bef60000000p-5f, -0x1.5cf78a0000000p-2f};
static const float rrv_s_f4_out[] = {-0x1.a47f160000000p-2f, -0x1.5bd0440000000p-1f, -0x1.c3e0120000000p-2f, -0x1.a1bfe80000000p-1f};
static const float rrv_s_b4_in[] = {-0x1.bc0d2e0000000p-3f, 0x1.f4458a0000000p-1f, -0x1.b56b180000000p-1f, 0x1.6690ac0000000p-2f};
static const float rrv_s_b4_out[] = {-0x1.e593f20000000p-1f, -0x1.e4ecc00000000p+0f, 0x1.3c061c0000000p+1f, -0x1.f970500000000p-2f};
static const float rrv_s_f5_in[] = {0x1.b572bc0000000p-1f, 0x1.008dac0000000p-2f, -0x1.49f2960000000p-1f, 0x1.c239b80000000p-6f, -0x1.2785320000000p-2f};
static const float rrv_s_f5_out[] = {0x1.9858c00000000p-3f, 0x1.577d340000000p+0f, -0x1.e28c380000000p-4f, 0x1.6399540000000p-1f, -0x1.e96e1e0000000p-1f};
static const float rrv_s_b5_in[] = {0x1.2934a20000000p-2f, 0x1.21728a0000000p-1f, 0x1.1b92860000000p-2f, -0x1.dccc0e0000000p-2f, 0x1.eb48040000000p-1f};
static const float rrv_s_b5_out[] = {0x1.f566ac0000000p-2f, -0x1.0c00900000000p-2f, 0x1.2cb8ba0000000p-1f, -0x1.34b7520000000p+1f, 0x1.861d440000000p+1f};
static const float rrv_s_f6_in[] = {0x1.16bf920000000p-2f, 0x1.7574600000000p-1f, 0x1.b0cbdc0000000p-1f, 0x1.dc57460000000p-3f, 0x1.8f78fe0000000p-1f, 0x1.462dda0000000p-3f};
static const float rrv_s_f6_out[] = {0x1.826e920000000p+1f, 0x1.8d8ef80000000p-1f, -0x1.50b1140000000p-2f, -0x1.19a9160000000p-1f, -0x1.812cbe0000000p-1f, -0x1.bfe2600000000p-2f};
static const float rrv_s_b6_in[] = {0x1.2ef3e80000000p-8f, -0x1.d56af00000000p-1f, -0x1.28cbfa0000000p-1f, -0x1.6d49380000000p-1f, -0x1.d9b3480000000p-1f, 0x1.08ed220000000p-1f};
static const float rrv_s_b6_out[] = {-0x1.f602e20000000p+1f, 0x1.9b42120000000p+0f, 0x1.5cc0600000000p+1f, 0x1.d7e8f40000000p-3f, -0x1.8a0e880000000p+0f, 0x1.dadc280000000p-1f};
static const float rrv_s_f7_in[] = {0x1.b3b5c00000000p-3f, -0x1.c811d60000000p-1f, -0x1.6e780c0000000p-2f, 0x1.0ebd3a0000000p-1f, 0x1.4df0d00000000p-1f, -0x1.98646e0000000p-3f, -0x1.705a2a0000000p-1f};
static const float rrv_s_f7_out[] = {-0x1.8c25a80000000p-1f, -0x1.bb32bc0000000p+0f, 0x1.5e35820000000p-2f, 0x1.cf3ba80000000p+0f, 0x1.cd93800000000p-10f, 0x1.0da0040000000p+0f, 0x1.21edca0000000p-4f};
static const float rrv_s_b7_in[] = {-0x1.72f3ae0000000p-2f, -0x1.427dd60000000p-2f, 0x1.16b2500000000p-6f, 0x1.fab8bc0000000p-1f, -0x1.a7402c0000000p-1f, -0x1.fd66a80000000p-2f, -0x1.7d32c00000000p-1f};
static const float rrv_s_b7_out[] = {-0x1.f66e000000000p-8f, 0x1.eeac680000000p+0f, -0x1.2297700000000p+2f, 0x1.ce1a4c0000000p+0f, 0x1.84333c0000000p+0f, -0x1.6c12480000000p-1f, -0x1.43e3840000000p+1f};
static const float rrv_s_f8_in[] = {-0x1.a1dd0a0000000p-1f, 0x1.53d84e0000000p-4f, 0x1.91ddba0000000p-3f, 0x1.9761380000000p-3f, -0x1.7836e20000000p-3f, 0x1.a5f6b00000000p-1f, -0x1.70e5960000000p-1f, 0x1.6a2db40000000p-2f};
static const float rrv_s_f8_out[] = {-0x1.07c0400000000p-4f, -0x1.7dee720000000p+1f, -0x1.0c0e2a0000000p+0f, -0x1.21fd000000000p-2f, -0x1.e6f9340000000p-2f, -0x1.6b05240000000p-2f, -0x1.be09440000000p-3f, 0x1.8cddc40000000p+0f};
static const float rrv_s_b8_in[] = {-0x1.4013160000000p-1f, -0x1.2effca0000000p-3f, -0x1.7999060000000p-1f, -0x1.2e17cc0000000p-1f, -0x1.99db280000000p-1f, 0x1.69dcac0000000p-2f, 0x1.da4a380000000p-5f, 0x1.7715c60000000p-2f};
static const float rrv_s_b8_out[] = {-0x1.dddc880000000p+1f, -0x1.fe0e880000000p+0f, 0x1.5eca2a0000000p+1f, 0x1.abbb160000000p+0f, -0x1.03d04a0000000p+0f, -0x1.8085200000000p-2f, -0x1.15b10c0000000p+0f, -0x1.36318e0000000p+0f};
static const float rrv_s_f9_in[] = {0x1.b1d6e40000000p-1f, 0x1.55cfea0000000p-1f, 0x1.486f400000000p-3f, 0x1.8b93d40000000p-1f, -0x1.f454d60000000p-1f, -0x1.29b6de0000000p-1f, -0x1.96b1fc0000000p-4f, 0x1.e6db460000000p-2f, 0x1.587cc20000000p-4f};
static const float rrv_s_f9_out[] = {0x1.5978dc0000000p+0f, 0x1.54afb80000000p+1f, -0x1.5e78cc0000000p-1f, -0x1.2678800000000p+0f, 0x1.1541600000000p-5f, 0x1.9b32ec0000000p+0f, -0x1.bdec4c0000000p-2f, 0x1.534e800000000p-6f, -0x1.8c02540000000p+0f};
static const float rrv_s_b9_in[] = {0x1.de11540000000p-1f, -0x1.abaf640000000p-2f, 0x1.1d74f00000000p-1f, -0x1.77404e0000000p-2f, -0x1.9c7cd20000000p-5f, 0x1.a538100000000p-1f, 0x1.73d1860000000p-1f, 0x1.fea7540000000p-2f, -0x1.7d5de60000000p-1f};
static const float rrv_s_b9_out[] = {0x1.010e440000000p+1f, -0x1.7ac8840000000p+1f, 0x1.4f837a0000000p-1f, 0x1.8d075a0000000p+1f, -0x1.54e6b40000000p+1f, 0x1.d6e11c0000000p+1f, 0x1.504b760000000p+1f, 0x1.17508c0000000p+1f, -0x1.d1d6a00000000p-3f};
static const float rrv_s_f10_in[] = {-0x1.8526d40000000p-1f, -0x1.df94fc0000000p-3f, -0x1.ef3e0c0000000p-2f, -0x1.308fe20000000p-4f, 0x1.e957440000000p-1f, -0x1.5551b00000000p-4f, -0x1.a45f660000000p-2f, -0x1.6b447e0000000p-1f, -0x1.da8aae0000000p-1f, -0x1.17d98c0000000p-2f};
static const float rrv_s_f10_out[] = {-0x1.7ffeec0000000p+1f, -0x1.00ac880000000p-2f, -0x1.b8d5600000000p+0f, -0x1.da05200000000p+0f, 0x1.e316d40000000p-1f, 0x1.6000d40000000p+0f, 0x1.3e796c0000000p-3f, -0x1.67cff00000000p-1f, -0x1.8d51cc0000000p+0f, 0x1.31ee9a0000000p-1f};
static const float rrv_s_b10_in[] = {0x1.b02b0c0000000p-2f, -0x1.13c1160000000p-1f, -0x1.bfeada0000000p-1f, -0x1.14b44c0000000p-2f, 0x1.73e08a0000000p-2f, -0x1.6f5c180000000p-1f, -0x1.169bf60000000p-1f, -0x1.8d98820000000p-1f, 0x1.acde660000000p-2f, 0x1.7993ca0000000p-3f};
static const float rrv_s_b10_out[] = {-0x1.63fd200000000p+0f, 0x1.2f7c700000000p+1f, 0x1.6123a40000000p-1f, -0x1.4d0d9a0000000p+0f, 0x1.27fb1c0000000p+0f, 0x1.5734660000000p+2f, -0x1.1921400000000p-3f, 0x1.e297e00000000p+0f, -0x1.cd311c0000000p-1f, -0x1.c1de1c0000000p+1f};
static const float rrv_s_f11_in[] = {0x1.7f23060000000p-2f, 0x1.7f9ae20000000p-2f, -0x1.d70d600000000p-2f, -0x1.b4ec300000000p-2f, -0x1.19cfec0000000p-1f, 0x1.8051100000000p-1f, 0x1.284a260000000p-2f, 0x1.8add9c0000000p-2f, 0x1.d5bf400000000p-1f, 0x1.0a02ce0000000p-3f, -0x1.4cb0ba0000000p-1f};
static const float rrv_s_f11_out[] = {0x1.2283360000000p+0f, -0x1.e8911e0000000p-1f, 0x1.e4039e0000000p+0f, 0x1.ce909a0000000p-1f, -0x1.8ab4960000000p+0f, 0x1.d416600000000p-4f, -0x1.1f698e0000000p+1f, 0x1.9ab7880000000p+0f, 0x1.a94ff00000000p-5f, -0x1.6b50e80000000p-3f, -0x1.cca5ac0000000p-1f};
static const float rrv_s_b11_in[] = {0x1.31b5a20000000p-2f, 0x1.91acde0000000p-1f, -0x1.4d7b6e0000000p-1f, -0x1.a480d00000000p-3f, -0x1.5e05180000000p-3f, -0x1.7711680000000p-4f, 0x1.50360e0000000p-2f, -0x1.193e980000000p-2f, -0x1.a400780000000p-2f, 0x1.d4e9ee0000000p-1f, 0x1.e72daa0000000p-1f};
static const float rrv_s_b11_out[] = {0x1.4731440000000p+1f, 0x1.0ceafa0000000p-1f, 0x1.36fdf80000000p+2f, -0x1.e413180000000p-2f, 0x1.5bbc8c0000000p+1f, -0x1.3760780000000p+2f, 0x1.05c8460000000p+0f, -0x1.ca38980000000p+0f, -0x1.0835600000000p+1f, 0x1.2b3da00000000p+0f, -0x1.7dc5a40000000p-2f};
static const float rrv_s_f12_in[] = {0x1.646d720000000p-1f, 0x1.286ce80000000p-1f, 0x1.e4c0b60000000p-2f, -0x1.2516a20000000p-1f, 0x1.2c06f80000000p-1f, -0x1.86631c0000000p-1f, 0x1.91d5e00000000p-5f, -0x1.a7a0a80000000p-1f, 0x1.583d4e0000000p-1f, -0x1.aae3b20000000p-1f, -0x1.1107260000000p-1f, 0x1.1a3c2c0000000p-2f};
static const float rrv_s_f12_out[] = {-0x1.952b500000000p-3f, 0x1.05736e0000000p+2f, 0x1.0d6f000000000p+1f, -0x1.3e11da0000000p+0f, 0x1.2f3d000000000p+0f, -0x1.272d880000000p+0f, 0x1.f71d920000000p+0f, -0x1.b5fa600000000p-4f, -0x1.c901e00000000p-1f, 0x1.7aedbc0000000p-1f, -0x1.1081bc0000000p+1f, 0x1.67fa700000000p-2f};
static const float rrv_s_b12_in[] = {0x1.5f81a20000000p-4f, -0x1.e6b5820000000p-2f, -0x1.a170e00000000p-3f, -0x1.6e3ebe0000000p-2f, -0x1.8a51400000000p-2f, 0x1.1078ce0000000p-1f, 0x1.e67eba0000000p-2f, -0x1.c155fa0000000p-1f, 0x1.8f6e3a0000000p-1f, 0x1.fe1b320000000p-1f, 0x1.a6f7f60000000p-5f, -0x1.03dad20000000p-3f};
static const float rrv_s_b12_out[] = {0x1.0be2f80000000p+0f, -0x1.7446340000000p+0f, -0x1.5ddb200000000p-1f, 0x1.0d7e360000000p+1f, -0x1.61a5e80000000p-4f, 0x1.2e6f160000000p+2f, -0x1.f612900000000p-3f, -0x1.431f300000000p+2f, 0x1.71ab500000000p-1f, 0x1.d6be1c0000000p+1f, -0x1.8b97040000000p+1f, -0x1.4722680000000p-1f};
static const float rrv_s_f13_in[] = {0x1.a3747c0000000p-3f, -0x1.2593ba0000000p-1f, -0x1.6bddfa0000000p-1f, -0x1.22e3140000000p-1f, 0x1.875c020000000p-2f, 0x1.26b4d80000000p-3f, -0x1.574ae20000000p-4f, 0x1.a53f400000000p-1f, 0x1.75ae4e0000000p-7f, 0x1.12a7e80000000p-2f, 0x1.cb54780000000p-1f, 0x1.f94a900000000p-2f, -0x1.3a9e160000000p-1f};
static const float rrv_s_f13_out[] = {0x1.58bfcc0000000p-1f, -0x1.febea00000000p+0f, 0x1.3978a20000000p+1f, -0x1.0d6a200000000p-1f, 0x1.3a808e0000000p+0f, 0x1.1150fc0000000p-2f, -0x1.27ba960000000p-1f, 0x1.6d64920000000p+0f, -0x1.2c34e80000000p+1f, 0x1.fe9a060000000p-2f, 0x1.d6eebc0000000p-1f, 0x1.52b30e0000000p+0f, -0x1.0e3d0c0000000p-1f};
static const float rrv_s_b13_in[] = {0x1.22a38c0000000p-2f, -0x1.7babee0000000p-1f, -0x1.43fa220000000p-4f, 0x1.5cfca80000000p-2f, -0x1.b84c360000000p-1f, -0x1.9a50e80000000p-2f, 0x1.e421440000000p-4f, 0x1.b678ee0000000p-3f, 0x1.faf68a0000000p-3f, -0x1.bea7d60000000p-2f, 0x1.fd24d00000000p-1f, -0x1.ea55d80000000p-1f, -0x1.4097440000000p-1f};
static const float rrv_s_b13_out[] = {-0x1.d6dc5a0000000p+1f, 0x1.64f2640000000p+0f, 0x1.422f080000000p+0f, 0x1.4211ec0000000p+0f, -0x1.43a1600000000p+1f, 0x1.db64820000000p-1f, -0x1.7554300000000p-2f, 0x1.b732700000000p+2f, 0x1.85edb00000000p-4f, 0x1.5453f00000000p+0f, 0x1.a99fc20000000p-1f, -0x1.62f7040000000p+2f, 0x1.d98e240000000p+0f};
static const float rrv_s_f14_in[] = {-0x1.4205fe0000000p-3f, -0x1.6882b40000000p-2f, -0x1.d072d20000000p-1f, 0x1.da32a20000000p-3f, 0x1.4cd1700000000p-1f, 0x1.be08fe0000000p-1f, 0x1.f055de0000000p-2f, 0x1.edfa6e0000000p-1f, 0x1.a9c2520000000p-1f, -0x1.35e5360000000p-3f, -0x1.86951c0000000p-1f, 0x1.75133c0000000p-2f, 0x1.9daa620000000p-1f, 0x1.c7919e0000000p-2f};
static const float rrv_s_f14_out[] = {0x1.a901e00000000p+1f, -0x1.6d241a0000000p+0f, -0x1.49e4140000000p+1f, -0x1.ae92180000000p-3f, 0x1.1ce00e0000000p+0f, 0x1.d881840000000p+1f, -0x1.1924f40000000p+0f, 0x1.354e900000000p+1f, 0x1.e350000000000p-3f, -0x1.f51a100000000p+0f, 0x1.d899200000000p-2f, -0x1.5871d80000000p-2f, -0x1.75c2700000000p-3f, -0x1.c098b80000000p-2f};
static const float rrv_s_b14_in[] = {-0x1.55afe80000000p-4f, 0x1.027c4e0000000p-4f, -0x1.0de1c40000000p-1f, 0x1.db909a0000000p-2f, 0x1.3f90180000000p-4f, -0x1.525bb60000000p-1f, -0x1.f8f59a0000000p-1f, 0x1.b4efe00000000p-1f, -0x1.d9e7080000000p-3f, -0x1.1d4ade0000000p-1f, 0x1.57cf4c0000000p-2f, -0x1.b5b4bc0000000p-1f, 0x1.d4ffce0000000p-2f, 0x1.59866a0000000p-3f};
static const float rrv_s_b14_out[] = {-0x1.c42aca0000000p+0f, -0x1.55f59c0000000p+0f, -0x1.4a60100000000p-3f, 0x1.5d5c180000000p+0f, -0x1.d2f6780000000p-2f, -0x1.176e5c0000000p+2f, -0x1.8aa59e0000000p+0f, 0x1.68b2900000000p+1f, 0x1.eed0c40000000p+1f, 0x1.027db40000000p+2f, -0x1.0344200000000p+2f, 0x1.1b78c00000000p-2f, 0x1.fbf1380000000p+1f, -0x1.e93d400000000p+1f};
static const float rrv_s_f15_in[] = {-0x1.b7c5fe0000000p-1f, -0x1.dfb65e0000000p-1f, -0x1.b789400000000p-4f, 0x1.2f1f020000000p-1f, -0x1.8125be0000000p-3f, 0x1.73a0fc0000000p-2f, -0x1.3a39120000000p-1f, -0x1.8475a40000000p-1f, -0x1.15abac0000000p-1f, 0x1.2759900000000p-1f, 0x1.ad99560000000p-1f, 0x1.e1b4660000000p-2f, 0x1.81deee0000000p-2f, 0x1.c63bbe0000000p-3f, -0x1.7112400000000p-1f};
static const float rrv_s_f15_out[] = {-0x1.49744c0000000p+0f, -0x1.5351e20000000p+0f, 0x1.f096ae0000000p+0f, -0x1.35d4d60000000p+2f, -0x1.687e0a0000000p+0f, 0x1.52e8300000000p-4f, 0x1.28a0680000000p+0f, -0x1.ae99140000000p+0f, 0x1.5da8e00000000p-3f, 0x1.8191c00000000p-1f, 0x1.fabe640000000p-3f, 0x1.6b18700000000p+0f, -0x1.227e8c0000000p-2f, -0x1.a1eec00000000p-3f, -0x1.35a2f20000000p+0f};
static const float rrv_s_b15_in[] = {0x1.6411680000000p-1f, -0x1.3270880000000p-2f, -0x1.8dbb600000000p-3f, -0x1.4abfa60000000p-2f, 0x1.093c360000000p-1f, -0x1.6810860000000p-3f, 0x1.954ff80000000p-7f, -0x1.e0c53c0000000p-3f, -0x1.5fde760000000p-1f, 0x1.7f50e40000000p-2f, 0x1.ecd03c0000000p-1f, 0x1.f31c5e0000000p-2f, -0x1.ca436e0000000p-1f, -0x1.c7c55a0000000p-3f, 0x1.94ef400000000p-1f};
static const float rrv_s_b15_out[] = {-0x1.77f8c00000000p-4f, -0x1.487c5e0000000p+0f, 0x1.8a28ec0000000p-3f, 0x1.d2ad360000000p+0f, -0x1.efa5840000000p-1f, 0x1.2fb03c0000000p+2f, 0x1.00cc3a0000000p+2f, -0x1.35e4880000000p+2f, 0x1.871b280000000p+2f, -0x1.dd77580000000p+0f, -0x1.6512400000000p-1f, -0x1.fdcb000000000p-3f, 0x1.abc73c0000000p+1f, 0x1.0f7ef60000000p+0f, -0x1.b782180000000p-1f};
static const float rrv_s_f16_in[] = {-0x1.e9e79e0000000p-1f, 0x1.8ecdb40000000p-5f, -0x1.e49d480000000p-4f, -0x1.edc9a40000000p-1f, -0x1.b958d80000000p-1f, 0x1.bbb7b00000000p-1f, -0x1.8c46060000000p-2f, 0x1.b59a580000000p-1f, -0x1.897f4a0000000p-1f, -0x1.c23a320000000p-2f, 0x1.10174c0000000p-2f, -0x1.d772920000000p-7f, 0x1.a50bc60000000p-1f, -0x1.a74bee0000000p-4f, -0x1.f160e00000000p-2f, -0x1.4098980000000p-4f};
static const float rrv_s_f16_out[] = {-0x1.29046a0000000p+1f, -0x1.54834e0000000p+1f, -0x1.acd8e00000000p+0f, 0x1.52e1c40000000p+0f, -0x1.42c4240000000p+0f, 0x1.0988640000000p+0f, 0x1.c1bd3e0000000p+0f, -0x1.64e1640000000p+1f, -0x1.0a2c400000000p+0f, -0x1.263e1e0000000p-1f, -0x1.735e2a0000000p+0f, 0x1.6ac3100000000p-3f, -0x1.0e2ada0000000p+1f, 0x1.89e9ea0000000p+1f, 0x1.3b52480000000p-1f, -0x1.39662a0000000p+1f};
static const float rrv_s_b16_in[] = {0x1.8c59680000000p-1f, 0x1.8e307a0000000p-1f, 0x1.99482e0000000p-2f, -0x1.5f82f00000000p-4f, -0x1.0fd4220000000p-1f, -0x1.7b4dea0000000p-1f, 0x1.c888b80000000p-3f, -0x1.5a8e980000000p-1f, -0x1.cb8d700000000p-3f, -0x1.427a9e0000000p-1f, -0x1.2f0b160000000p-1f, -0x1.15f1c60000000p-1f, 0x1.2ed6b80000000p-3f, 0x1.ef963c0000000p-1f, 0x1.b1b0320000000p-2f, 0x1.e8e7480000000p-3f};
static const float rrv_s_b16_out[] = {0x1.3ed6680000000p+0f, 0x1.587b940000000p+1f, 0x1.f02b3c0000000p+2f, -0x1.aea40a0000000p+1f, 0x1.2006b40000000p+1f, 0x1.6c27440000000p+1f, -0x1.3a2af20000000p+1f, -0x1.6128000000000p-2f, -0x1.24a0500000000p-1f, -0x1.5ee50c0000000p+1f, 0x1.8ab5f60000000p+1f, 0x1.0ec3aa0000000p+1f, 0x1.7cf2aa0000000p+0f, 0x1.1d605c0000000p+1f, -0x1.8487500000000p-2f, -0x1.bac6f00000000p+1f};
static const float rrv_s_f32_in[] = {-0x1.aab2060000000p-1f, 0x1.f224500000000p-1f, -0x1.598da00000000p-1f, 0x1.9582680000000p-7f, 0x1.9de4400000000p-2f, 0x1.69b34e0000000p-1f, 0x1.285ce60000000p-1f, -0x1.7f390a0000000p-6f, 0x1.1a19a60000000p-1f, 0x1.de832c0000000p-3f, -0x1.3161180000000p-1f, -0x1.1b3c440000000p-3f, 0x1.0eb9ac0000000p-1f, -0x1.2c53420000000p-1f, -0x1.7fef180000000p-2f, 0x1.f91c0c0000000p-2f, -0x1.d696420000000p-1f, 0x1.ad95de0000000p-1f, 0x1.06ba040000000p-3f, 0x1.0bcad60000000p-2f, 0x1.5f8c7c0000000p-5f, 0x1.bb07bc0000000p-2f, -0x1.ed4ac60000000p-1f, 0x1.b60cd40000000p-1f, 0x1.170a6a0000000p-1f, 0x1.dc3c4e0000000p-1f, 0x1.a9ceac0000000p-1f, -0x1.dd8b2e0000000p-2f, 0x1.1dda620000000p-1f, -0x1.bdc1200000000p-4f, -0x1.4589180000000p-7f, 0x1.27a4a40000000p-2f};
static const float rrv_s_f32_out[] = {0x1.1ff95c0000000p+2f, -0x1.39fdf40000000p+2f, 0x1.2625280000000p+0f, 0x1.7bcb360000000p+0f, -0x1.9b80900000000p+1f, -0x1.94c5500000000p+0f, -0x1.8693640000000p+1f, -0x1.0956800000000p-7f, 0x1.f334c80000000p-1f, -0x1.bf1c2c0000000p-1f, 0x1.25d5c40000000p+1f, 0x1.56b9060000000p+1f, -0x1.2ef68c0000000p+0f, 0x1.39130c0000000p-2f, -0x1.81cb820000000p-2f, -0x1.fdf05c0000000p-1f, 0x1.f563ee0000000p+0f, -0x1.116a380000000p+1f, -0x1.73903a0000000p-2f, -0x1.147ff00000000p+1f, -0x1.b428aa0000000p+1f, 0x1.ebd9c40000000p-2f, 0x1.92d4640000000p+1f, -0x1.a393000000000p-6f, -0x1.56cf640000000p+2f, 0x1.5f7dc00000000p-5f, -0x1.93b0d40000000p+1f, -0x1.cbfe940000000p+0f, -0x1.cb47d80000000p+1f, -0x1.fbb2f80000000p+1f, 0x1.09f6d40000000p+0f, 0x1.4814e20000000p+0f};
static const float rrv_s_b32_in[] = {0x1.7453600000000p-3f, 0x1.1b98dc0000000p-1f, -0x1.a5d87c0000000p-1f, -0x1.a2ebd00000000p-2f, 0x1.7925180000000p-1f, 0x1.0966ac0000000p-1f, 0x1.380cbe0000000p-1f, 0x1.bbeb4a0000000p-1f, 0x1.008d120000000p-4f, 0x1.16f1c40000000p-2f, 0x1.1ae7b00000000p-1f, 0x1.de8dd60000000p-1f, 0x1.ff719a0000000p-3f, -0x1.b2a2220000000p-3f, 0x1.e460a40000000p-1f, -0x1.e4cc800000000p-2f, -0x1.83903c0000000p-1f, 0x1.52f0660000000p-2f, -0x1.916c320000000p-4f, -0x1.5668f00000000p-2f, -0x1.ee8dea0000000p-1f, -0x1.8b61320000000p-5f, -0x1.bb089a0000000p-2f, -0x1.1e21940000000p-2f, 0x1.7821c20000000p-1f, 0x1.d9fb6c0000000p-1f, 0x1.5d878c0000000p-1f, -0x1.dfd8d80000000p-5f, 0x1.3beb000000000p-1f, 0x1.152f940000000p-2f, 0x1.c939080000000p-4f, 0x1.103cce0000000p-3f};
static const float rrv_s_b32_out[] = {0x1.4bf4820000000p+2f, -0x1.b3434e0000000p+1f, 0x1.e4c2300000000p-1f, -0x1.78734c0000000p+3f, -0x1.0179f60000000p+2f, 0x1.6a35000000000p+2f, -0x1.488bba0000000p+1f, -0x1.7292f40000000p-4f, -0x1.d638300000000p-3f, -0x1.95f2020000000p+1f, 0x1.c03fce0000000p+2f, 0x1.1d6f460000000p+2f, 0x1.3bbcd80000000p+0f, 0x1.6d75c00000000p+1f, 0x1.4562600000000p+1f, 0x1.3bcc5e0000000p+1f, -0x1.0120d80000000p+0f, -0x1.e652b40000000p+0f, 0x1.7911b40000000p+3f, 0x1.9da3740000000p+1f, -0x1.2f3a340000000p+1f, -0x1.717f200000000p+0f, -0x1.a3759c0000000p+0f, -0x1.8edd840000000p-2f, -0x1.60043c0000000p-1f, -0x1.8f9c080000000p+2f, -0x1.6091da0000000p+2f, 0x1.20bd7c0000000p+1f, -0x1.1544ee0000000p+2f, -0x1.41c9240000000p-1f, 0x1.5bd6a00000000p+2f, 0x1.130a620000000p+1f};

static const RealSmallVector kRealRowVectorsD[] = {
    {1, true, rrv_d_f1_in, rrv_d_f1_out},
    {1, false, rrv_d_b1_in, rrv_d_b1_out},
    {2, true, rrv_d_f2_in, rrv_d_f2_out},
    {2, false, rrv_d_b2_in, rrv_d_b2_out},
    {3, true, rrv_d_f3_in, rrv_d_f3_out},
    {3, false, rrv_d_b3_in, rrv_d_b3_out},
    {4, true, rrv_d_f4_in, rrv_d_f4_out},
    {4, false, rrv_d_b4_in, rrv_d_b4_out},
    {5, true, rrv_d_f5_in, rrv_d_f5_out},
    {5, false, rrv_d_b5_in, rrv_d_b5_out},
    {6, true, rrv_d_f6_in, rrv_d_f6_out},
    {6, false, rrv_d_b6_in, rrv_d_b6_out},
    {7, true, rrv_d_f7_in, rrv_d_f7_out},
    {7, false, rrv_d_b7_in, rrv_d_b7_out},
    {8, true, rrv_d_f8_in, rrv_d_f8_out},
    {8, false, rrv_d_b8_in, rrv_d_b8_out},
    {9, true, rrv_d_f9_in, rrv_d_f9_out},
    {9, false, rrv_d_b9_in, rrv_d_b9_out},
    {10, true, rrv_d_f10_in, rrv_d_f10_out},
    {10, false, rrv_d_b10_in, rrv_d_b10_out},
    {11, true, rrv_d_f11_in, rrv_d_f11_out},
    {11, false, rrv_d_b11_in, rrv_d_b11_out},
    {12, true, rrv_d_f12_in, rrv_d_f12_out},
    {12, false, rrv_d_b12_in, rrv_d_b12_out},
    {13, true, rrv_d_f13_in, rrv_d_f13_out},
    {13, false, rrv_d_b13_in, rrv_d_b13_out},
    {14, true, rrv_d_f14_in, rrv_d_f14_out},
    {14, false, rrv_d_b14_in, rrv_d_b14_out},
    {15, true, rrv_d_f15_in, rrv_d_f15_out},
    {15, false, rrv_d_b15_in, rrv_d_b15_out},
    {16, true, rrv_d_f16_in, rrv_d_f16_out},
    {16, false, rrv_d_b16_in, rrv_d_b16_out},
    {32, true, rrv_d_f32_in, rrv_d_f32_out},
    {32, false, rrv_d_b32_in, rrv_d_b32_out}};
static const RealSmallVectorF kRealRowVectorsS[] = {
    {1, true, rrv_s_f1_in, rrv_s_f1_out},
    {1, false, rrv_s_b1_in, rrv_s_b1_out},
    {2, true, rrv_s_f2_in, rrv_s_f2_out},
    {2, false, rrv_s_b2_in, rrv_s_b2_out},
    {3, true, rrv_s_f3_in, rrv_s_f3_out},
    {3, false, rrv_s_b3_in, rrv_s_b3_out},
    {4, true, rrv_s_f4_in, rrv_s_f4_out},
    {4, false, rrv_s_b4_in, rrv_s_b4_out},
    {5, true, rrv_s_f5_in, rrv_s_f5_out},
    {5, false, rrv_s_b5_in, rrv_s_b5_out},
    {6, true, rrv_s_f6_in, rrv_s_f6_out},
    {6, false, rrv_s_b6_in, rrv_s_b6_out},
    {7, true, rrv_s_f7_in, rrv_s_f7_out},
    {7, false, rrv_s_b7_in, rrv_s_b7_out},
    {8, true, rrv_s_f8_in, rrv_s_f8_out},
    {8, false, rrv_s_b8_in, rrv_s_b8_out},
    {9, true, rrv_s_f9_in, rrv_s_f9_out},
    {9, false, rrv_s_b9_in, rrv_s_b9_out},
    {10, true, rrv_s_f10_in, rrv_s_f10_out},
    {10, false, rrv_s_b10_in, rrv_s_b10_out},
    {11, true, rrv_s_f11_in, rrv_s_f11_out},
    {11, false, rrv_s_b11_in, rrv_s_b11_out},
    {12, true, rrv_s_f12_in, rrv_s_f12_out},
    {12, false, rrv_s_b12_in, rrv_s_b12_out},
    {13, true, rrv_s_f13_in, rrv_s_f13_out},
    {13, false, rrv_s_b13_in, rrv_s_b13_out},
    {14, true, rrv_s_f14_in, rrv_s_f14_out},
    {14, false, rrv_s_b14_in, rrv_s_b14_out},
    {15, true, rrv_s_f15_in, rrv_s_f15_out},
    {15, false, rrv_s_b15_in, rrv_s_b15_out},
    {16, true, rrv_s_f16_in, rrv_s_f16_out},
    {16, false, rrv_s_b16_in, rrv_s_b16_out},
    {32, true, rrv_s_f32_in, rrv_s_f32_out},
    {32, false, rrv_s_b32_in, rrv_s_b32_out}};
